// Test helpers for the window and popup framework: a scene with a canvas and the two managers
// built in code, and windows and popups that write every hook call into a shared journal.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_event_system.h"
#include "ui/popup_manager.h"
#include "ui/ui_pop_base.h"
#include "ui/ui_window_base.h"
#include "ui/window_manger.h"

namespace nightwall::uitest {

/// A power of two, so frame times add up exactly.
constexpr float kFrame = 1.0f / 64.0f;

/// "<hook>:<object name>" for every hook call, in order; "=<value>" when the dictionary holds
/// an int under "n", and the previous or next window when it names one.
inline std::string Entry(const char* hook, const std::string& name, const ParameterDictionary& p) {
    std::string e = std::string(hook) + ":" + name;
    if (const int* n = TryGetParameter<int>(p, "n")) e += "=" + std::to_string(*n);
    if (const auto* w = TryGetParameter<std::string>(p, "previous_window")) e += " previous=" + *w;
    if (const auto* w = TryGetParameter<std::string>(p, "next_window")) e += " next=" + *w;
    return e;
}

template <class Base>
class Recording : public Base {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void beforeShow(const ParameterDictionary& p) override { Log("beforeShow", p); }
    void afterShow(const ParameterDictionary& p) override { Log("afterShow", p); }
    void beforeDismiss(const ParameterDictionary& p) override { Log("beforeDismiss", p); }
    void afterDismiss(const ParameterDictionary& p) override { Log("afterDismiss", p); }

private:
    void Log(const char* hook, const ParameterDictionary& p) {
        if (journal) journal->push_back(Entry(hook, this->object().name(), p));
    }
};

using RecordingWindow = Recording<UIWindowBase>;
using RecordingPopup = Recording<UIPopBase>;

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        platform::Scene::SetActive(&scene);
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::UiEventSystem>();
        window_layer = Layer("WindowManger");
        popup_layer = Layer("PopupManager");
    }
    ~UiScene() override { platform::Scene::SetActive(nullptr); }

    platform::SceneObject* Layer(const char* name) {
        platform::SceneObject* o = scene.CreateObject(name, canvas);
        o->AddComponent<platform::RectTransform>()->StretchToParent();
        return o;
    }

    /// A full-screen window under the window layer, with the animation A unless A is void.
    template <class A = void>
    RecordingWindow* AddWindow(const std::string& name) {
        platform::SceneObject* o = scene.CreateObject(name, window_layer);
        o->AddComponent<platform::RectTransform>()->StretchToParent();
        o->AddComponent<platform::FadeGroup>();
        if constexpr (!std::is_void_v<A>) o->AddComponent<A>();
        auto* w = o->AddComponent<RecordingWindow>();
        w->journal = &journal;
        return w;
    }

    /// A popup with a 600 × 400 panel as its first child, with the animation A unless A is void.
    template <class A = void>
    RecordingPopup* AddPopup(const std::string& name) {
        platform::SceneObject* o = scene.CreateObject(name, popup_layer);
        o->AddComponent<platform::RectTransform>()->StretchToParent();
        o->AddComponent<platform::FadeGroup>();
        if constexpr (!std::is_void_v<A>) o->AddComponent<A>();
        platform::SceneObject* panel = scene.CreateObject("Panel", o);
        panel->AddComponent<platform::RectTransform>()->SetSizeDelta({600.0f, 400.0f});
        auto* p = o->AddComponent<RecordingPopup>();
        p->journal = &journal;
        return p;
    }

    /// Adds the managers: they register the windows and popups made so far.
    void StartManagers() {
        windows = window_layer->AddComponent<WindowManger>();
        popups = popup_layer->AddComponent<PopupManager>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    /// Steps whole frames covering `seconds` of unscaled time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }

    platform::Scene scene;
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* window_layer = nullptr;
    platform::SceneObject* popup_layer = nullptr;
    WindowManger* windows = nullptr;
    PopupManager* popups = nullptr;
    std::vector<std::string> journal;
};

}  // namespace nightwall::uitest
