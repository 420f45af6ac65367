// Fuzzes the saved-run reader with the stored text of "VESK_Pref_PlayerLevelData": whatever the
// text, it reads as a run that keeps the rules or as none, and a run it accepts survives being
// written and read back unchanged (what the next start would read after this one saved it).
#include <cstdlib>
#include <string>

#include "data/player_data.h"
#include "data/player_data_convert.h"
#include "data/saved_run_rules.h"
#include "fuzz_scratch.h"

using namespace nightwall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzScratch::Quiet();
    const std::optional<PlayerData> run = SavedRunRules::ReadStoredText(fuzz::FuzzScratch::Text(data, size));
    if (!run) return 0;
    if (!SavedRunRules::FindFault(*run).empty()) std::abort();  // accepted a run that breaks a rule
    const std::string written = PlayerDataToJsonText(*run);
    const std::optional<PlayerData> again = SavedRunRules::ReadStoredText(written);
    if (!again || !(*again == *run)) std::abort();  // our own save would not resume
    // What the run driver reads off a resumed run.
    PlayerDataConvert convert(*run);
    (void)convert.GetRandomEnemyLine();
    (void)convert.GetRandomGroundItemType();
    (void)convert.GetTimeSpend();
    return 0;
}
