// The main menu: the best number of nights, the coin counter, play and settings; coming back
// from a chest, the won coins fly into the counter, which starts from the balance before them.
// Rule: the coins are already stored when they fly; the counter only catches up with them.
#pragma once

#include "ui/ui_window_base.h"

namespace nightwall {

class HeadCoin;
class LocaleTextLabel;

class MainMenu : public UIWindowBase {
public:
    static constexpr const char* kBestKey = "Best: {0}";
    static constexpr const char* kFlyCoinTemplate = "FlyCoin";

    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void OnPlayBtnClick();
    void OnSettingBtnClick();
    HeadCoin* headCoin() const { return headCoin_; }
    /// How many coins fly for `n` won.
    static int FlyCount(int n) { return n <= 10 ? n : (n - 10) / 2 + 10; }

    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;

private:
    LocaleTextLabel* best_text = nullptr;
    HeadCoin* headCoin_ = nullptr;
};

}  // namespace nightwall
