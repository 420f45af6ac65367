// Small helpers of the settings screen and the services: the feedback mail, the rating prompt,
// the support id, hashing and link escaping.
// Rule: a mail link is built with every part escaped (the address too), so no text of the
// device or the player can add fields to it; the link is opened by the host.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/hook.h"

namespace platform {
class PrefsStore;
}

namespace nightwall {

/// The player's answer to the rating prompt.
enum class RateAnswer { Rate, Feedback, Refuse, Postpone };

/// The rating prompt on screen: the interface layer implements it and plugs itself in.
class IRatePrompt : public Hook<IRatePrompt> {
public:
    /// Shows the prompt; `answer` runs once with the player's choice.
    virtual void ShowRatePrompt(std::function<void(RateAnswer)> answer) = 0;

protected:
    ~IRatePrompt() = default;
};

namespace VESK {

/// What the feedback mail says about the device.
struct DeviceDescription {
    std::string model;
    std::string os;
    std::string language;
};

class MiscUtils {
public:
    static constexpr const char* kProductName = "Nightwall";
    static constexpr const char* kNeverRateKey = "VESK_Pref_RateNever";

    static std::string MD5(std::string_view input);
    /// The first 5 characters of the device id (all of it when shorter).
    static std::string getSupportId();
    static std::string getSupportId(std::string_view device_id);
    /// Escapes the text for a link; a space becomes "%20".
    static std::string myEscapeURL(std::string_view url);
    /// The mailto: link of the feedback mail.
    static std::string FeedbackLink(std::string_view email, const DeviceDescription& device, std::string_view support_id);
    static DeviceDescription ThisDevice();
    static bool SendEmail(std::string_view email);
    /// To the configured support address.
    static bool SendEmail();
    /// Shows the rating prompt when allowed; returns whether it was shown.
    static bool TryRateUS(platform::PrefsStore& prefs);
    /// The store page of this app ("store_url", else the standard details link of the app id).
    static std::string StoreLink();
};

}  // namespace VESK
}  // namespace nightwall
