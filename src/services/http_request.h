// One HTTP GET through libcurl with a short timeout, run on a worker thread so that the game never
// waits on the network; the result comes back through the main-thread dispatcher.
// Rule: the worker touches nothing of the game: it gets a copy of the URL and hands back a copy of
// the reply; callers build the URL with every query value escaped (Escape).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nightwall {

struct HttpReply {
    bool transport_ok = false;  // the request reached a server and a reply came back
    long status = 0;            // the HTTP status
    std::string body;
    std::string error;          // the transport error, when there was one
};

class HttpRequest {
public:
    /// Blocking GET (worker threads and tests only).
    static HttpReply Get(const std::string& url, long timeout_ms);
    /// GET on a worker thread; `done` runs on the game thread through the dispatcher.
    static void GetAsync(std::string url, long timeout_ms, std::function<void(HttpReply)> done);
    /// Requests still running on their workers.
    static int InFlight();
    /// Percent-escapes everything but letters, digits and "-_.~" (RFC 3986 unreserved).
    static std::string Escape(std::string_view text);
};

}  // namespace nightwall
