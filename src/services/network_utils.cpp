// Query parsing, MD5 and the connectivity check.
#include "services/network_utils.h"

#include <chrono>
#include <optional>
#include <sstream>

#include "platform/host.h"
#include "services/analytics_manager.h"
#include "services/http_request.h"
#include "services/md5.h"
#include "services/service_config.h"
#include "services/statistics_controller.h"

namespace nightwall {
namespace {

// Gives the network state as text and takes link queries apart. ReportNetState measures the state,
// keeps it in the static behind Measured, sends it through Report and then runs the caller's
// callback. GetNetstate prefers that kept value, however old, until ResetState drops it. The value
// has no lock, so it relies on the request's callback arriving on the game thread.
std::optional<std::string>& Measured() {
    static std::optional<std::string> state;
    return state;
}

// Empty pieces are dropped: "a&&b" split at "&" gives "a" and "b". With "a&" the start ends up
// equal to the size, which is still a valid search position; the search finds nothing and the loop
// ends.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) parts.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The controller forwards each event to AnalyticsManager itself, so only one of the two is called;
// calling both would send the event twice.
void Report(const std::string& state, double seconds) {
    const AnalyticsAttributes attributes = {
        {"value", seconds}, {"ad_state", state}, {"version", ServiceContext::Config().app_version}};
    if (StatisticsController* s = StatisticsController::Instance()) s->LogEvent("ad_netstate", attributes);
    else AnalyticsManager::LogEvent("ad_netstate", attributes);
}

}  // namespace

std::string NetworkUtils::NetState() {
    const platform::Host* host = ServiceContext::Host();
    if (!host) return "unknow";
    return host->IsNetworkReachable() ? "wifi" : "notReachable";
}

std::string NetworkUtils::GetNetstate() { return Measured() ? *Measured() : NetState(); }

void NetworkUtils::ResetState() { Measured().reset(); }

void NetworkUtils::ReportNetState(std::function<void()> done) {
    // The steady clock is used because a change of the system time during the request would
    // falsify the duration.
    const auto started = std::chrono::steady_clock::now();
    const std::string& page = ServiceContext::Config().netcheck_url;
    if (page.empty()) {
        // On this path `done` runs before ReportNetState returns, so a caller must be ready for it
        // at once.
        Measured() = NetState();
        Report(*Measured(), 0.0);
        if (done) done();
        return;
    }
    HttpRequest::GetAsync(page, ServiceContext::Config().timeout_ms, [started, done = std::move(done)](HttpReply reply) {
        std::string state = NetState();
        // "neterror" means that the host sees a network but the fetch failed. With no network the
        // state stays "notReachable", the more exact answer.
        if (!reply.transport_ok && state != "notReachable") state = "neterror";
        Measured() = state;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Report(state, seconds);
        // Runs last, so a callback that asks GetNetstate gets the new state.
        if (done) done();
    });
}

// For example "x?a=1&b=2&a=3#top" gives a = "1,3" and b = "2". Keys and values stay as written in
// the link; percent escapes are not decoded.
std::map<std::string, std::string> NetworkUtils::ParseQueryParameters(std::string_view url) {
    std::map<std::string, std::string> out;
    const std::size_t q = url.find('?');
    if (q == std::string_view::npos) return out;
    std::string_view query = url.substr(q + 1);
    const std::size_t fragment = query.find('#');
    if (fragment != std::string_view::npos) query = query.substr(0, fragment);
    for (const std::string& piece : SplitNonEmpty(query, "&;")) {
        const std::vector<std::string> parts = SplitNonEmpty(piece, "=");
        // A piece made only of "=" signs has no parts, and parts[0] below needs one.
        if (parts.empty()) continue;
        std::string value;
        // Puts back the "=" signs inside a value: "a=b=c" gives "b=c". Empty parts are already
        // gone, so "a=b==" gives just "b".
        for (std::size_t i = 1; i < parts.size(); ++i) value += (i > 1 ? "=" : "") + parts[i];
        auto [it, fresh] = out.emplace(parts[0], value);
        if (!fresh) it->second += "," + value;
    }
    return out;
}

std::string NetworkUtils::Md5Sum(std::string_view text) { return Md5Hex(text); }

}  // namespace nightwall
