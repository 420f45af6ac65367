// The once-per-install first-open report to the maker's tracking endpoint: a GET of
// /tracker/firstopen/<app id> with a sorted, signed query.
// Rule: off unless an app identifier and a host are configured (services.json in the data
// folder); no key or identifier is written in the code; every query value is escaped in the
// request (the signature is over the plain values, as the endpoint rebuilds them); the request
// runs on a worker with a short timeout and its answer comes back on the game thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {
class PrefsStore;
}

namespace nightwall {

struct ServiceConfig;

struct FirstOpenInputs {
    std::string app_id;
    std::string device_id;  // the advertising identifier
    std::string device_model;
    std::string os_version;
    std::string country;
    std::string version;
    std::string rd;  // a random integer in [0, 2147483647) as text
    bool att = false;  // the tracking-permission variant adds track_type=ATT
};

class FirstOpenReport {
public:
    /// Every parameter but `sign`, by name.
    static std::map<std::string, std::string> Parameters(const FirstOpenInputs& in);
    /// The name=value pairs sorted by name and joined with "&"; values escaped when asked.
    static std::string Join(const std::map<std::string, std::string>& params, bool escape);
    /// MD5 of the parameters joined plain, with the signing parameter (named by the app id's first
    /// five characters, valued `rd`) among them.
    static std::string Sign(const FirstOpenInputs& in);
    /// The request URL: host + path + "?" + the escaped, signed query.
    static std::string Url(const std::string& host, const FirstOpenInputs& in);

    /// Sends the report unless it is not configured, was already accepted ("first_open_logged"),
    /// or the device's identifier is refused. `done` (optional) gets the result on the game thread.
    static void ReportIfDue(platform::PrefsStore& prefs, std::function<void(bool)> done = {});
    /// The same, for the tracking-permission variant.
    static void Report(platform::PrefsStore& prefs, const ServiceConfig& config, const std::string& device_id,
                       bool att, std::function<void(bool)> done);
};

}  // namespace nightwall
