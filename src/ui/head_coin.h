// The coin counter: shows the stored coins when enabled and when coins are spent, and counts up
// (with a pop of its icon) as won coins fly in.
// Rule: it listens to the coin events only while enabled.
#pragma once

#include "platform/component.h"
#include "core/event_slot.h"

namespace platform {
class SceneObject;
class UiText;
}  // namespace platform

namespace nightwall {

class HeadCoin : public platform::Component {
public:
    static constexpr const char* kIconName = "CoinIcon";
    static constexpr const char* kTextName = "CoinText";

    platform::SceneObject* IconTrans() const { return iconTrans; }
    void OnFresh();
    void SetCoin(int coin);
    void OnCoinAdd(int add);
    int current() const { return current_; }

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::SceneObject* iconTrans = nullptr;
    platform::UiText* coinText = nullptr;
    int current_ = 0;
    EventToken add_token_ = 0;
    EventToken fresh_token_ = 0;
};

}  // namespace nightwall
