// Holds the player's A/B variant: read from the preferences store at the first frame, or drawn
// (A or B) and stored when the player has none yet. Rule: the variant is drawn once per install;
// a stored value that is not a variant counts as none. No other code reads the variant yet.
#pragma once

#include <string_view>

#include "core/component_singleton.h"

namespace nightwall {

class ABTestUtils : public ComponentSingleton<ABTestUtils> {
public:
    enum class Variant : int { A = 0, B = 1, C = 2 };

    /// The preferences key of the variant.
    static constexpr std::string_view VariantKey = "variant_name";

    Variant CurrentVariant() const { return variant_; }

protected:
    void SingletonStarted() override;

private:
    Variant variant_ = Variant::A;
};

}  // namespace nightwall
