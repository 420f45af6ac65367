// The window manager: holds the full-screen windows, exactly one of which is current, and a
// bounded history of the windows shown before it (a drop-out stack of 20: the oldest falls off).
// One instance, on the UI canvas; the first one made wins and a second copy destroys its object.
//
//   WindowManger::ShowWindow("InGame");                        // the menu goes onto the history
//   WindowManger::ShowWindow("MainMenu", {{"fly_coin", 30}});
//   WindowManger::GoBack();                                   // back to what was current before
//
// The show, back and query calls are static and act on the instance, so the run driver needs no
// pointer (WindowManger::Instance()->ShowWindow(...) works too). Without an instance they log the
// "not exists" error and return false.
// Rule: every failure is a logged message and a false result with nothing changed; showing the
// current window again logs a warning, leaves the history alone, and dismisses and re-shows it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/drop_out_stack.h"
#include "core/component_singleton.h"
#include "platform/component.h"
#include "ui/parameter_dictionary.h"
#include "ui/window_desc.h"

namespace nightwall {

class UIWindowBase;

struct WindowMangerConfig {
    std::string default_window;
    int history_depth = 20;
};

class WindowManger : public ComponentSingleton<WindowManger, SingletonLookup::AdoptedOnly> {
public:

    /// Makes the named window current; false (and nothing changes) when it is not registered.
    static bool ShowWindow(const std::string& name, ParameterDictionary parameter = {}, UiAction beforeShow = {},
                           UiAction afterShow = {});
    /// Dismisses the current window and shows again the newest history entry as it was first
    /// shown; false when the history is empty. There is no forward history.
    static bool GoBack();
    static bool TryGetCurrent(UIWindowBase*& window);
    /// The window on top of the history.
    static bool TryGetPrevious(UIWindowBase*& window);

    /// The name of the current window ("" when none).
    static const std::string& CurrentWindow();
    /// The dictionary the current window was shown with (empty when none).
    static const ParameterDictionary& CurrentParameters();
    /// Dismisses every shown window at once (its dismiss hooks with no parameters, no animation,
    /// no callbacks) and forgets the current window and the history.
    static void Reset();

    void pushToHistory(const WindowDesc& desc) { _history.Push(desc); }
    void clearHistory() { _history.Clear(); }
    const DropOutStack<WindowDesc>& history() const { return _history; }
    /// The registered window of that name, or null (also when its object is gone).
    UIWindowBase* Find(const std::string& name) const;

    // Direct operations that bypass the current window and the history (no caller in the game).
    void showWindow(UIWindowBase* element, const std::string& previous_window, ParameterDictionary parameter,
                    UiAction beforeShow = {}, UiAction afterShow = {});
    void dissmissWindow(UIWindowBase* element, const std::string& next_window);
    void showWindow(UIWindowBase* element, const ParameterDictionary& parameter, UiAction beforeShow = {},
                    UiAction afterShow = {});
    void dissmissWindow(UIWindowBase* element, const ParameterDictionary& parameter, UiAction beforeDismiss = {},
                        UiAction afterDismiss = {});

    /// Windows registered in this order when set before the manager wakes; when empty, the
    /// manager's direct children that carry a window are registered (and deactivated).
    std::vector<UIWindowBase*> elementList;
    std::string defaultWindow;
    int historyDepth = 20;

    void Configure(const WindowMangerConfig& config);
    /// Registers the "WindowManger" template fields: default_window, history_depth.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Show(const std::string& name, ParameterDictionary parameter, UiAction beforeShow, UiAction afterShow);
    bool Back();
    bool IsLive(const UIWindowBase* window) const;
    void Register(UIWindowBase* window);


    std::unordered_map<std::string, UIWindowBase*> elementDic;
    std::vector<UIWindowBase*> registered_;  // registration order
    DropOutStack<WindowDesc> _history{20};
    WindowDesc _current;
    bool has_current_ = false;
};

}  // namespace nightwall
