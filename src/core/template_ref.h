// A template named in authored data (a shooter's projectile, the castle's hole sprite), found in
// the game's content when it is first needed. Authored fields name templates instead of holding
// them, since a component's fields are read before the whole library has loaded.
// Rule: a name that is not found yields none and is asked again next time (the run driver's
// content may not be there yet); once found, the template is kept and never looked up again.
#pragma once

#include <string>
#include <utility>

namespace platform {
struct ObjectTemplate;
}

namespace nightwall {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return name_.empty(); }
    /// The template in the run driver's content; none for an empty or unknown name, or when
    /// there is no run driver with content.
    const platform::ObjectTemplate* Get() const;
    /// Uses `recipe` from now on, whatever the name says (a template built by hand).
    void Set(const platform::ObjectTemplate* recipe) { resolved_ = recipe; }

private:
    std::string name_;
    mutable const platform::ObjectTemplate* resolved_ = nullptr;
};

}  // namespace nightwall
