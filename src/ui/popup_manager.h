// The popup manager: shows and dismisses popups by name over the current window. Any number may be
// open at once; there is no queue and no reordering (drawing order is canvas order). Every show
// pushes the popup onto a stack (a popup shown twice stands on it twice); a dismiss leaves it there.
// One instance, on the UI canvas; the first one made wins and a second copy destroys its object.
//
//   PopupManager::ShowPop("RevivePopup", {{"reveve_action", UiAction(...)}, {"end_action", ...}});
//   PopupManager::DismissPop("RevivePopup");              // popups close themselves by name
//
// The calls are static and act on the instance (PopupManager::Instance()->ShowPop(...) works too).
// Without an instance they log the "not exists" error and return false.
//
// For the headless driver and tests: Showing() lists the open popups (shown or still animating
// in, in the order of their latest show) with the dictionary of that show, and InvokeCallback
// runs a callback stored in one of them.
// Rule: every failure is a logged message and a false result with nothing changed.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/component_singleton.h"
#include "platform/component.h"
#include "ui/parameter_dictionary.h"

namespace nightwall {

class UIPopBase;

struct PopupManagerConfig {
    bool dont_hide = false;
};

class PopupManager : public ComponentSingleton<PopupManager, SingletonLookup::AdoptedOnly> {
public:
    struct Shown {
        std::string name;
        ParameterDictionary parameters;
    };


    /// Pushes the named popup onto the stack and shows it; false when it is not registered.
    static bool ShowPop(const std::string& name, ParameterDictionary parameter = {}, UiAction beforeShow = {},
                        UiAction afterShow = {});
    /// Dismisses the named popup; false when it is not registered or was never shown. A popup
    /// already dismissed plays its dismiss again.
    static bool DismissPop(const std::string& name, ParameterDictionary parameter = {}, UiAction beforeDismiss = {},
                           UiAction afterDismiss = {});
    /// Pops the whole stack, dismissing each entry newest first (with no parameters); true.
    static bool DisMissAllPop();

    /// How a popup closes itself under its own name: DismissPop with no parameters when the popup
    /// is open; nothing (and false) when it is not, so closing twice does not replay the dismiss.
    static bool ClosePop(const std::string& name);
    /// The open popups with the parameters of their latest show, in the order of those shows. The
    /// list is rebuilt by each call (and by Find): read it before the next.
    static const std::vector<Shown>& Showing();
    /// The open popup of that name, or null.
    static const Shown* Find(const std::string& name);
    /// Runs the callback stored under `key` in the open popup's parameters (a copy, so it may
    /// close or re-show popups); false when the popup is not open or holds no such callback.
    static bool InvokeCallback(const std::string& name, const std::string& key);
    /// Dismisses every popup at once (UIPopBase::DismissNow: hooks, no animation, no callbacks)
    /// and empties the stack.
    static void Reset();

    /// The registered popup of that name, or null (also when its object is gone).
    UIPopBase* Get(const std::string& name) const;
    const std::vector<UIPopBase*>& stackView() const { return stack; }

    /// Popups registered in this order when set before the manager wakes; when empty, the
    /// manager's direct children that carry a popup are registered.
    std::vector<UIPopBase*> popupLst;
    /// When false, popups found active at registration are deactivated.
    bool dontHide = false;

    void Configure(const PopupManagerConfig& config) { dontHide = config.dont_hide; }
    /// Registers the "PopupManager" template field: dont_hide.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Show(const std::string& name, ParameterDictionary parameter, UiAction beforeShow, UiAction afterShow);
    bool Dismiss(const std::string& name, ParameterDictionary parameter, UiAction beforeDismiss, UiAction afterDismiss);
    bool DismissAll();
    bool IsLive(const UIPopBase* popup) const;
    void Register(UIPopBase* popup);


    std::unordered_map<std::string, UIPopBase*> popups;
    std::vector<UIPopBase*> registered_;
    std::vector<UIPopBase*> stack;
    std::vector<UIPopBase*> show_order_;  // each popup once, by its latest show
    std::vector<Shown> showing_;  // rebuilt by Showing()
};

}  // namespace nightwall
