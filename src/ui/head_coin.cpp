// The coin counter.
#include "ui/head_coin.h"

#include <algorithm>
#include <string>

#include "data/application_model.h"
#include "platform/default_component_part.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_text.h"
#include "core/event_manager.h"
#include "ui/ui_part.h"

namespace nightwall {

// Keeps a displayed count in current_ and shows it as text. OnFresh sets it from the stored coins,
// while OnCoinAdd only adds to the displayed number, so the two may differ until the next refresh.
// The event tokens taken in OnEnable are given back in OnDisable.
void HeadCoin::Awake() {
    iconTrans = FindPart(object(), kIconName);
    coinText = PartOf<platform::UiText>(object(), kTextName);
}

void HeadCoin::OnEnable() {
    OnFresh();
    add_token_ = EventManager::OnCoinAddEvent.Add([this](int add) { OnCoinAdd(add); });
    fresh_token_ = EventManager::OnCoinFreshEvent.Add([this] { OnFresh(); });
}

void HeadCoin::OnDisable() {
    EventManager::OnCoinAddEvent.Remove(add_token_);
    EventManager::OnCoinFreshEvent.Remove(fresh_token_);
    add_token_ = fresh_token_ = 0;
}

void HeadCoin::OnFresh() {
    if (iconTrans) {
        // A refresh during a pop would leave the icon at an odd size, so the pop is stopped and
        // the scale reset.
        scene().tweens().KillTarget(iconTrans);
        iconTrans->SetLocalScale({1, 1});
    }
    current_ = ApplicationModel::GetCurrentCoin();
    if (coinText) coinText->SetText(std::to_string(current_));
    platform::Log::Info("OnFresh to " + std::to_string(current_));
}

void HeadCoin::SetCoin(int coin) {
    current_ = coin;
    if (coinText) coinText->SetText(std::to_string(coin));
    platform::Log::Info("SetCoin to " + std::to_string(coin));
}

void HeadCoin::OnCoinAdd(int add) {
    current_ += add;
    if (coinText) coinText->SetText(std::to_string(current_));
    if (!iconTrans) return;
    auto& tw = scene().tweens();
    tw.KillTarget(iconTrans);
    // Coins can land during a pop: from 1.18 the icon drops to 1.1 and still visibly grows to 1.2,
    // while from 1.05 it carries on without a jump.
    const float s = std::min(iconTrans->localScale().y, 1.1f);
    iconTrans->SetLocalScale({s, s});
    tw.Sequence().Append(tw.Scale(iconTrans, 1.2f, 0.08f)).Append(tw.Scale(iconTrans, 1.0f, 0.08f));
}

void HeadCoin::RegisterType() { platform::RegisterDefaultComponent<HeadCoin>("HeadCoin"); }

}  // namespace nightwall
