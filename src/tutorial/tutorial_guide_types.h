// Registers with the template loader every component the tutorial panel's templates carry.
// Rule: call it before loading content; calling it again only re-registers the same parsers.
#pragma once

namespace nightwall {

/// MaskGroup, TutorialHand, TutorialHeadArrow, ArrowEffGroup, TutorialNextButton, TutorialPanel.
void RegisterTutorialTypes();

}  // namespace nightwall
