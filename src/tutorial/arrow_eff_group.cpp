// Placing and switching the direction arrows.
#include "tutorial/arrow_eff_group.h"

#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"
#include "ui/ui_world_point.h"

namespace nightwall {

// Resolves the arrow objects once into an indexed list, then moves them together and leaves at
// most one active. Show and Hide bind the list themselves, so they do not depend on this call
// having run. ShownIndex and WorldPosition only read it: unbound, they answer -1 and the group's
// own position. Positions are converted from board world to canvas on the way in and back on the
// way out.
void ArrowEffGroup::Awake() { Bind(); }

void ArrowEffGroup::Bind() {
    // A filled list is kept for good, gaps included; an empty one is looked up again on the next
    // call.
    if (!effLst.empty()) return;
    // With no names configured, the object's children serve in their own order.
    if (names_.empty()) {
        effLst = object().children();
        return;
    }
    for (const std::string& name : names_) {
        platform::SceneObject* eff = object().FindChild(name);
        if (!eff) platform::Log::Error("ArrowEffGroup has no arrow effect " + name);
        effLst.push_back(eff);  // kept as a gap, so the other indices stay what they were authored
    }
}

void ArrowEffGroup::Show(platform::Vec2 position, int index) {
    Bind();
    // Only a warning: the loop below then matches no index and switches every effect off.
    if (index < 0 || index >= static_cast<int>(effLst.size()))
        platform::Log::Warning("ArrowEffGroup has no arrow effect at " + std::to_string(index));
    const platform::Vec2 at = UiWorldPoint::ToCanvas(object(), position);
    for (int i = 0; i < static_cast<int>(effLst.size()); ++i) {
        platform::SceneObject* eff = effLst[i];
        if (!eff) continue;
        // Hidden effects move too, so WorldPosition can read whichever comes first.
        eff->SetPosition(at);
        eff->SetActive(i == index);
    }
}

void ArrowEffGroup::Hide() {
    Bind();
    for (platform::SceneObject* eff : effLst)
        if (eff) eff->SetActive(false);
}

int ArrowEffGroup::ShownIndex() const {
    // Tests the effect's own flag, so it may count as shown while the group itself is inactive.
    for (int i = 0; i < static_cast<int>(effLst.size()); ++i)
        if (effLst[i] && effLst[i]->activeSelf()) return i;
    return -1;
}

platform::Vec2 ArrowEffGroup::WorldPosition() const {
    for (platform::SceneObject* eff : effLst)
        if (eff) return UiWorldPoint::ToWorld(object(), eff->position());
    return UiWorldPoint::ToWorld(object(), object().position());
}

void ArrowEffGroup::RegisterType() {
    platform::ComponentRegistry::Register("ArrowEffGroup", [](const platform::FieldReader& r) {
        ArrowEffGroupConfig c;
        // The field is optional; when absent the names stay empty and Bind falls back to the
        // children.
        if (r.Has("effLst")) {
            if (!r.node().at("effLst").is_array()) r.Fail("effLst", "must list child names");
            for (const auto& name : r.node().at("effLst")) {
                if (!name.is_string()) r.Fail("effLst", "must list child names");
                c.effLst.push_back(name.get<std::string>());
            }
        }
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<ArrowEffGroup, ArrowEffGroupConfig>>(c));
    });
}

}  // namespace nightwall
