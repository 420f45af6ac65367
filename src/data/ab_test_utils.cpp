// Reading or drawing the A/B variant.
#include "data/ab_test_utils.h"

#include "data/application_model.h"
#include "platform/global_random.h"

namespace nightwall {
namespace {
constexpr int kMissing = -1;

bool IsVariant(int value) {
    return value >= static_cast<int>(ABTestUtils::Variant::A) && value <= static_cast<int>(ABTestUtils::Variant::C);
}
}  // namespace

void ABTestUtils::SingletonStarted() {
    int stored = ApplicationModel::GetInt(VariantKey, kMissing);
    if (!IsVariant(stored)) {
        // New players are split between A and B only; C is kept for a later test. Drawn apart
        // from the game's sequence, so a new install plays (and replays) as any other.
        stored = platform::GlobalRandom::RangeApart(static_cast<int>(Variant::A), static_cast<int>(Variant::C));
        ApplicationModel::SetInt(VariantKey, stored);
    }
    variant_ = static_cast<Variant>(stored);
    PrintLog("variant {0}", stored);
}

}  // namespace nightwall
