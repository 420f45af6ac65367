// Registers with the template loader every component the screens' templates carry: the screens,
// their widgets and the localized texts. Rule: call it before loading content; calling it again
// only re-registers the same parsers.
#pragma once

namespace nightwall {

void RegisterScreenTypes();

}  // namespace nightwall
