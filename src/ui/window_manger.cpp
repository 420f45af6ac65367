// Window manager: registration, the current window, the history, going back.
#include "ui/window_manger.h"

#include <algorithm>

#include "platform/fade_group.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "ui/parameter_keys.h"
#include "ui/ui_window_base.h"

namespace nightwall {

using platform::Log;

namespace {
// Keeps windows by name, with one current window and a bounded history of those shown before it.
// Static entry points forward to the single instance and return a failure or empty value when
// there is none. Awake registers the windows, then Start shows the default one; from there Show
// pushes the current entry onto the history and Back pops one. Stored window pointers are checked
// against the scene before use, since a window can be destroyed while still listed.
const std::string kNoName;
const ParameterDictionary kNoParameters;

bool NotExists(const std::string& name) {
    Log::Error("window :" + name + " not exists ");
    return false;
}
}  // namespace

// --- static entry points -----------------------------------------------------------------------

bool WindowManger::ShowWindow(const std::string& name, ParameterDictionary parameter, UiAction beforeShow,
                              UiAction afterShow) {
    if (!Instance()) return NotExists(name);
    return Instance()->Show(name, std::move(parameter), std::move(beforeShow), std::move(afterShow));
}

bool WindowManger::GoBack() {
    if (!Instance()) {
        Log::Error("history stack pop null, can't go back");
        return false;
    }
    return Instance()->Back();
}

bool WindowManger::TryGetCurrent(UIWindowBase*& window) {
    window = nullptr;
    if (Instance() && Instance()->has_current_ && Instance()->IsLive(Instance()->_current.window))
        window = Instance()->_current.window;
    return window != nullptr;
}

bool WindowManger::TryGetPrevious(UIWindowBase*& window) {
    window = nullptr;
    // Only the top entry is looked at: if its window is gone the answer is none, even when older
    // entries are still live.
    if (Instance() && Instance()->_history.Count() > 0 && Instance()->IsLive(Instance()->_history.Peek().window))
        window = Instance()->_history.Peek().window;
    return window != nullptr;
}

const std::string& WindowManger::CurrentWindow() {
    UIWindowBase* current = nullptr;
    // The result is a reference, so the empty case needs an object that outlives the call.
    return TryGetCurrent(current) ? current->name() : kNoName;
}

const ParameterDictionary& WindowManger::CurrentParameters() {
    UIWindowBase* current = nullptr;
    // Refers into _current, whose contents the next Show, Back or Reset replaces; copy it to keep
    // it across a switch.
    return TryGetCurrent(current) ? Instance()->_current.parameter : kNoParameters;
}

void WindowManger::Reset() {
    if (!Instance()) return;
    // Goes by the active flag rather than by _current, so a window still animating out is finished
    // too. This runs before the history and _current are cleared, so the dismiss hooks can still
    // query them.
    for (UIWindowBase* w : Instance()->registered_)
        if (Instance()->IsLive(w) && w->object().activeSelf()) w->DismissNow();
    Instance()->_history.Clear();
    Instance()->_current = {};
    Instance()->has_current_ = false;
}

// --- the instance ------------------------------------------------------------------------------

bool WindowManger::Show(const std::string& name, ParameterDictionary parameter, UiAction beforeShow,
                        UiAction afterShow) {
    // Looked up before anything changes, so an unknown name leaves the current window showing.
    UIWindowBase* window = Find(name);
    if (!window) return NotExists(name);
    if (has_current_ && IsLive(_current.window)) {
        // A repeat is not pushed, so going back never lands on the same showing: MainMenu, InGame,
        // InGame leaves only MainMenu in the history. The window is still dismissed and shown
        // again with the new parameters.
        if (_current.window->name() == name) {
            Log::Warning("Showed Window " + name + " Twice!!!");
        } else {
            _history.Push(_current);
        }
        _current.window->Dismiss(kNoParameters);
    }
    // A local copy: a hook that shows another window replaces _current while this show runs.
    const WindowDesc desc{window, std::move(parameter), std::move(beforeShow), std::move(afterShow)};
    // Set after the old window's Dismiss call and before the new one's Show, so the hooks run
    // directly by each see their own window as current.
    _current = desc;
    has_current_ = true;
    window->Show(desc.parameter, desc.beforeShow, desc.afterShow);
    return true;
}

bool WindowManger::Back() {
    // Checked before popping: a cleared history still holds its old slots, and popping one of
    // them would show a window that is no longer in the history.
    if (_history.Count() == 0) {
        Log::Error("history stack pop null, can't go back");
        return false;
    }
    // The entry is consumed even if its window turns out to be gone; the current window then
    // stays, and another call tries the entry below.
    const WindowDesc desc = _history.Pop();
    if (!IsLive(desc.window)) {
        Log::Error("history stack pop null, can't go back");
        return false;
    }
    // The window being left is not pushed, so there is no way forward: from MainMenu, InGame,
    // ChestPage, going back shows InGame and leaves MainMenu in the history.
    if (has_current_ && IsLive(_current.window)) _current.window->Dismiss(kNoParameters);
    _current = desc;
    has_current_ = true;
    desc.window->Show(desc.parameter, desc.beforeShow, desc.afterShow);
    return true;
}

UIWindowBase* WindowManger::Find(const std::string& name) const {
    // A destroyed window keeps its dictionary entry but counts as not found.
    auto it = elementDic.find(name);
    return it != elementDic.end() && IsLive(it->second) ? it->second : nullptr;
}

bool WindowManger::IsLive(const UIWindowBase* window) const {
    return scene().Contains(window);
}

// Shows the element directly, without touching _current or the history. The previous window's name
// goes into this call's own copy of the dictionary, replacing a value already under that key.
void WindowManger::showWindow(UIWindowBase* element, const std::string& previous_window, ParameterDictionary parameter,
                              UiAction beforeShow, UiAction afterShow) {
    if (!element) return;
    parameter[VESK::ParameterKeys::PREVIOUS_WINDOW] = previous_window;
    element->Show(parameter, std::move(beforeShow), std::move(afterShow));
}

void WindowManger::dissmissWindow(UIWindowBase* element, const std::string& next_window) {
    if (!element) return;
    element->Dismiss(ParameterDictionary{{VESK::ParameterKeys::NEXT_WINDOW, next_window}});
}

void WindowManger::showWindow(UIWindowBase* element, const ParameterDictionary& parameter, UiAction beforeShow,
                              UiAction afterShow) {
    if (element) element->Show(parameter, std::move(beforeShow), std::move(afterShow));
}

void WindowManger::dissmissWindow(UIWindowBase* element, const ParameterDictionary& parameter, UiAction beforeDismiss,
                                  UiAction afterDismiss) {
    if (element) element->Dismiss(parameter, std::move(beforeDismiss), std::move(afterDismiss));
}

// --- lifecycle ---------------------------------------------------------------------------------

// A second one destroys its own object: the first stays in charge.
void WindowManger::Awake() {
    ComponentSingleton::Awake();
    if (Instance() != this) return;
    // The depth is read once here, so Configure has to come before Awake; a later change does not
    // resize the history.
    _history = DropOutStack<WindowDesc>(historyDepth);
    // A filled list takes precedence: children are then not searched, and the listed windows keep
    // their active state.
    if (!elementList.empty()) {
        for (UIWindowBase* w : elementList)
            if (w) Register(w);
    } else {
        for (platform::SceneObject* child : object().children())
            if (auto* w = child->GetComponent<UIWindowBase>()) {
                // Registered, and so initialised, before being hidden. A child rejected as a
                // duplicate is hidden as well.
                Register(w);
                child->SetActive(false);
            }
    }
    has_current_ = false;
}

void WindowManger::Register(UIWindowBase* window) {
    // Init comes before the name check, so a rejected duplicate has been initialised too.
    window->Init();
    const std::string& name = window->name();
    if (elementDic.count(name)) {
        // Two windows under one name: the first stays reachable, the second never would be.
        Log::Warning("window " + name + " registered twice; the first one is kept");
        return;
    }
    elementDic[name] = window;
    registered_.push_back(window);
}

void WindowManger::Start() {
    // An empty default name means no window is shown at start.
    if (Instance() != this || defaultWindow.empty()) return;
    if (!Find(defaultWindow)) {
        Log::Error("invalid default window :" + defaultWindow);
        return;
    }
    ShowWindow(defaultWindow);
}

void WindowManger::OnDestroy() {
    ComponentSingleton::OnDestroy();
}

void WindowManger::Configure(const WindowMangerConfig& config) {
    defaultWindow = config.default_window;
    historyDepth = config.history_depth;
}

void WindowManger::RegisterType() {
    platform::ComponentRegistry::Register("WindowManger", [](const platform::FieldReader& r) {
        WindowMangerConfig c;
        c.default_window = r.String("default_window", "");
        c.history_depth = r.Int("history_depth", 20);
        // A depth of 1 still allows one step back.
        if (c.history_depth < 1) r.Fail("history_depth", "must be at least 1");
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<WindowManger, WindowMangerConfig>>(c));
    });
}

}  // namespace nightwall
