// Network helpers of the services: the network state as text, query-string parsing, MD5 digests,
// and the connectivity check reported to analytics. The first-open report lives in
// first_open_report.h.
// Rule: nothing here blocks the game thread: the connectivity check runs its request on a worker
// and comes back through the main-thread dispatcher.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace nightwall {

class NetworkUtils {
public:
    /// "notReachable" or "wifi" from the host ("unknow" with no host). A desktop or a browser
    /// cannot tell carrier data from a local network, so a reachable network reads "wifi".
    static std::string NetState();
    /// The last measured state, else NetState().
    static std::string GetNetstate();
    /// Checks the connection by fetching the configured page (no page configured: the host's
    /// state, no request) and reports "ad_netstate" with the state and the seconds it took.
    /// `done` (optional) runs on the game thread afterwards.
    static void ReportNetState(std::function<void()> done = {});
    /// key -> value of the link's query; repeated keys' values joined with ",".
    static std::map<std::string, std::string> ParseQueryParameters(std::string_view url);
    /// MD5 of the bytes as 32 lower-case hexadecimal digits.
    static std::string Md5Sum(std::string_view text);
    /// Forgets the measured state (tests).
    static void ResetState();
};

}  // namespace nightwall
