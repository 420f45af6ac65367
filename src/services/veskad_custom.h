// The static facade through which game code reaches rewarded videos. The game shows no
// interstitial and no banner: those operations do nothing.
#pragma once

#include <functional>
#include <string>

namespace nightwall {

class VESKADCustom {
public:
    static bool IsRewardReady(const std::string& position);
    /// `callback(true)` only when the video was watched to its end; false at once without an ad
    /// component, or while another video is on show.
    static void ShowReward(const std::string& position, std::function<void(bool)> callback);
    static bool IsInterReady(const std::string& /*position*/) { return false; }
    static void ShowInter(const std::string& /*position*/) {}
    static void ShowBanner() {}
    static void HideBanner() {}
};

}  // namespace nightwall
