// The object templates the screens copy at run time (flying icons, hearts, floating texts): the
// run driver's content when it is plugged in, else the library the canvas was built from (the
// canvas is built, and its screens initialised, before the run driver exists).
// Rule: a name that is not in the library yields none (the screen skips that copy and logs it).
#pragma once

#include <string>

namespace platform {
class TemplateLibrary;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

class UiTemplates {
public:
    /// The library the canvas is built from; null when it goes away.
    static void SetLibrary(const platform::TemplateLibrary* library) { library_ = library; }
    static const platform::ObjectTemplate* Find(const std::string& name);

private:
    static inline const platform::TemplateLibrary* library_ = nullptr;
};

}  // namespace nightwall
