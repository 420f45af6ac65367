// The feedback mail and the rating prompt.
#include "services/misc_utils.h"

#include <sys/utsname.h>

#include "platform/host.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "services/analytics_manager.h"
#include "services/http_request.h"
#include "services/md5.h"
#include "services/service_config.h"

namespace nightwall::VESK {

// Builds the feedback mail and runs the rating prompt, taking the host and the configuration from
// ServiceContext at each call. The mail path goes from the support id and the device description
// through FeedbackLink to the host's OpenUrl. The rating path shows the plugged-in prompt and, by
// the answer, opens the store link or joins the mail path. The flag under kNeverRateKey in the
// prefs store is what keeps later prompts away.
std::string MiscUtils::MD5(std::string_view input) { return Md5Hex(input); }

// substr stops at the end of the text, so a three-character id comes back whole and an empty one
// stays empty.
std::string MiscUtils::getSupportId(std::string_view device_id) { return std::string(device_id.substr(0, 5)); }

std::string MiscUtils::getSupportId() {
    const platform::Host* host = ServiceContext::Host();
    return host ? getSupportId(host->DeviceId()) : std::string();
}

std::string MiscUtils::myEscapeURL(std::string_view url) { return HttpRequest::Escape(url); }

// Starts from fallback texts and replaces each one only when its source answers, so the mail has
// no blank field for a failed uname or an absent host.
DeviceDescription MiscUtils::ThisDevice() {
    DeviceDescription d{"desktop", "unknown", "en"};
    utsname u{};
    if (uname(&u) == 0) {
        d.model = std::string("desktop ") + u.machine;
        d.os = std::string(u.sysname) + " " + u.release;
    }
    if (const platform::Host* host = ServiceContext::Host()) {
        const auto languages = host->PreferredLanguages();
        if (!languages.empty()) d.language = languages.front();
    }
    return d;
}

std::string MiscUtils::FeedbackLink(std::string_view email, const DeviceDescription& device, std::string_view support_id) {
    const std::string subject = std::string("Feedback/Suggestion/") + kProductName;
    // Plain text up to here: the line breaks and the device's texts are escaped once, when the
    // link is put together. Escaping a part earlier would escape its percent signs a second time.
    const std::string body = "Please Enter your message here\n\n\n\n\n~~~~~~~~\n\nPlease Do Not Modify This\n\nModel: " +
                             device.model + "\n\nOS: " + device.os + "\n\nLanguage: " + device.language +
                             "\n\nSupport ID: " + std::string(support_id) + "\n\n~~~~~~~~";
    // The address is escaped too ("@" as %40 is valid in a mailto: link), so it cannot add fields.
    return "mailto:" + myEscapeURL(email) + "?subject=" + myEscapeURL(subject) + "&body=" + myEscapeURL(body);
}

bool MiscUtils::SendEmail(std::string_view email) {
    const std::string support_id = getSupportId();
    const std::string link = FeedbackLink(email, ThisDevice(), support_id);
    platform::Log::Info(link);
    AnalyticsManager::SetUserProperty("s_id", support_id);
    platform::Host* host = ServiceContext::Host();
    // With no host the result is false, though the link is already in the log and the user
    // property already set.
    return host && host->OpenUrl(link);
}

bool MiscUtils::SendEmail() {
    const std::string& email = ServiceContext::Config().support_email;
    // Without a configured address a mail would go nowhere: nothing opens.
    if (email.empty()) {
        platform::Log::Warning("SendEmail: no support address configured (support_email)");
        return false;
    }
    platform::Log::Warning("SendEmail uses the default support address");
    return SendEmail(email);
}

// A configured store_url wins and is returned unchanged. With neither it nor an app id the result
// is empty, which TryRateUS takes as nothing to open.
std::string MiscUtils::StoreLink() {
    const ServiceConfig& c = ServiceContext::Config();
    if (!c.store_url.empty()) return c.store_url;
    if (c.app_id.empty()) return {};
    return "https://play.google.com/store/apps/details?id=" + HttpRequest::Escape(c.app_id);
}

bool MiscUtils::TryRateUS(platform::PrefsStore& prefs) {
    IRatePrompt* prompt = IRatePrompt::Get();
    // Our rule for a prompt: a screen can show it and the player has not answered it for good.
    if (!prompt || prefs.GetInt(kNeverRateKey, 0) == 1) return false;
    // The answer may come after this call has returned, so the lambda keeps a pointer and the
    // store must outlive the prompt.
    platform::PrefsStore* store = &prefs;
    prompt->ShowRatePrompt([store](RateAnswer answer) {
        // Postpone leaves the flag unset, so a later call may ask again.
        if (answer == RateAnswer::Postpone) return;
        // Set before any link is opened: Rate, Feedback and Refuse all end the prompting, even if
        // the link then fails to open.
        store->SetInt(kNeverRateKey, 1);
        if (answer == RateAnswer::Rate) {
            const std::string link = StoreLink();
            if (platform::Host* host = ServiceContext::Host(); host && !link.empty()) host->OpenUrl(link);
        } else if (answer == RateAnswer::Feedback) {
            SendEmail();
        }
    });
    return true;
}

}  // namespace nightwall::VESK
