// The tutorial panel's component types, registered in one call.
#include "tutorial/tutorial_guide_types.h"

#include "tutorial/arrow_eff_group.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_head_arrow.h"
#include "tutorial/tutorial_next_button.h"
#include "tutorial/tutorial_panel.h"

namespace nightwall {

void RegisterTutorialTypes() {
    TutorialHand::RegisterType();
    TutorialHeadArrow::RegisterType();
    ArrowEffGroup::RegisterType();
    TutorialNextButton::RegisterType();
    TutorialPanel::RegisterType();
}

}  // namespace nightwall
