// Popup manager: registration, show and dismiss by name, the open list the driver reads.
#include "ui/popup_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "ui/ui_pop_base.h"

namespace nightwall {

using platform::Log;

namespace {
// Keeps popups by name and passes shows and dismisses on to them. Awake registers them, and the
// static calls go to the one instance. A show is recorded twice: in stack, one entry per show,
// which Dismiss consults and DismissAll unwinds, and in show_order_, where each popup stands once
// and from which Showing builds its list. Popups can be destroyed while their pointers are still
// held, so IsLive is asked before a stored one is called. This empty list lets Showing return a
// reference even without an instance.
const std::vector<PopupManager::Shown> kNoneShowing;
}

// --- static entry points -----------------------------------------------------------------------

bool PopupManager::ShowPop(const std::string& name, ParameterDictionary parameter, UiAction beforeShow,
                           UiAction afterShow) {
    if (!Instance()) {
        Log::Error("pop up :" + name + " not exists ");
        return false;
    }
    return Instance()->Show(name, std::move(parameter), std::move(beforeShow), std::move(afterShow));
}

bool PopupManager::DismissPop(const std::string& name, ParameterDictionary parameter, UiAction beforeDismiss,
                              UiAction afterDismiss) {
    if (!Instance()) {
        Log::Error("pop :" + name + " not exists");
        return false;
    }
    return Instance()->Dismiss(name, std::move(parameter), std::move(beforeDismiss), std::move(afterDismiss));
}

bool PopupManager::ClosePop(const std::string& name) {
    UIPopBase* popup = Instance() ? Instance()->Get(name) : nullptr;
    return popup && popup->IsOpen() && DismissPop(name);
}

// With no instance there is nothing to dismiss, which counts as success, unlike ShowPop and
// DismissPop.
bool PopupManager::DisMissAllPop() { return Instance() ? Instance()->DismissAll() : true; }

const std::vector<PopupManager::Shown>& PopupManager::Showing() {
    if (!Instance()) return kNoneShowing;
    auto& out = Instance()->showing_;
    out.clear();
    // show_order_ keeps popups after their dismissal, so the open ones are picked out here.
    for (UIPopBase* p : Instance()->show_order_)
        if (Instance()->IsLive(p) && p->IsOpen())
            out.push_back({p->name(), p->shownParameter()});
    return out;
}

const PopupManager::Shown* PopupManager::Find(const std::string& name) {
    // The returned pointer leads into the list Showing refills, so the next call to either makes
    // it stale.
    for (const Shown& s : Showing())
        if (s.name == name) return &s;
    return nullptr;
}

bool PopupManager::InvokeCallback(const std::string& name, const std::string& key) {
    UIPopBase* popup = Instance() ? Instance()->Get(name) : nullptr;
    if (!popup || !popup->IsOpen()) return false;
    // A value stored under the key with a type other than UiAction counts as no callback and gives
    // false.
    return InvokeParameter(popup->shownParameter(), key);
}

void PopupManager::Reset() {
    if (!Instance()) return;
    // Goes through the registered popups and not the stack, so each is reached once however often
    // it was shown.
    for (UIPopBase* p : Instance()->registered_)
        if (Instance()->IsLive(p)) p->DismissNow();
    Instance()->stack.clear();
}

// --- the instance ------------------------------------------------------------------------------

bool PopupManager::Show(const std::string& name, ParameterDictionary parameter, UiAction beforeShow,
                        UiAction afterShow) {
    UIPopBase* popup = Get(name);
    if (!popup) {
        Log::Error("pop up :" + name + " not exists ");
        return false;
    }
    // Pushed before the popup's own Show runs, because Dismiss refuses a popup that is not on the
    // stack, and one may be asked for during that call.
    stack.push_back(popup);
    // Moves the popup to the end without a duplicate: after showing A, B, A the order is B, A
    // while the stack holds A, B, A.
    show_order_.erase(std::remove(show_order_.begin(), show_order_.end(), popup), show_order_.end());
    show_order_.push_back(popup);
    popup->Show(parameter, std::move(beforeShow), std::move(afterShow));
    return true;
}

bool PopupManager::Dismiss(const std::string& name, ParameterDictionary parameter, UiAction beforeDismiss,
                           UiAction afterDismiss) {
    UIPopBase* popup = Get(name);
    if (!popup) {
        Log::Error("pop :" + name + " not exists");
        return false;
    }
    // Being on the stack means shown since it was last emptied, not open now, so a second dismiss
    // passes this test.
    if (std::find(stack.begin(), stack.end(), popup) == stack.end()) {
        Log::Error("pop " + name + " not in stack nothing to dismiss");
        return false;
    }
    popup->Dismiss(parameter, std::move(beforeDismiss), std::move(afterDismiss));
    return true;
}

bool PopupManager::DismissAll() {
    while (!stack.empty()) {
        UIPopBase* top = stack.back();
        // Taken off before the call, so the loop reads a current stack: a popup shown during a
        // dismiss is dismissed in its turn. One shown twice is dismissed twice.
        stack.pop_back();
        if (IsLive(top)) top->Dismiss({});
    }
    return true;
}

UIPopBase* PopupManager::Get(const std::string& name) const {
    auto it = popups.find(name);
    return it != popups.end() && IsLive(it->second) ? it->second : nullptr;
}

bool PopupManager::IsLive(const UIPopBase* popup) const {
    // The scene is asked, not the popup, whose object may be gone.
    return scene().Contains(popup);
}

// --- lifecycle ---------------------------------------------------------------------------------

// A second one destroys its own object: the first stays in charge.
void PopupManager::Awake() {
    ComponentSingleton::Awake();
    // A copy that lost stops here and neither initialises nor hides any popup.
    if (Instance() != this) return;
    if (!popupLst.empty()) {
        for (UIPopBase* p : popupLst)
            if (p) Register(p);
    } else {
        for (platform::SceneObject* child : object().children())
            if (auto* p = child->GetComponent<UIPopBase>()) Register(p);
    }
}

void PopupManager::Register(UIPopBase* popup) {
    // Init and the hiding come before the name check, so a popup with a duplicate name is also set
    // up and hidden, though Get never returns it.
    popup->Init();
    if (!dontHide && popup->object().activeSelf()) popup->object().SetActive(false);
    const std::string& name = popup->name();
    if (popups.count(name)) {
        // Two popups under one name: the first stays reachable, the second never would be.
        Log::Warning("pop " + name + " registered twice; the first one is kept");
        return;
    }
    popups[name] = popup;
    registered_.push_back(popup);
}

void PopupManager::OnDestroy() {
    ComponentSingleton::OnDestroy();
}

void PopupManager::RegisterType() {
    platform::ComponentRegistry::Register("PopupManager", [](const platform::FieldReader& r) {
        PopupManagerConfig c;
        c.dont_hide = r.Bool("dont_hide", false);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<PopupManager, PopupManagerConfig>>(c));
    });
}

}  // namespace nightwall
