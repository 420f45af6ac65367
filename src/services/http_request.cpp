// libcurl behind the request: no redirects followed beyond a few, no signals (threads), a total
// timeout and a connect timeout, the reply size capped so a wrong endpoint cannot flood memory.
#include "services/http_request.h"

#include <atomic>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include "services/main_thread_dispatcher.h"

namespace nightwall {
#ifdef __EMSCRIPTEN__
// The browser build sends no request of its own (the page has no curl, and no worker threads):
// every request fails at once as a transport error, and the answer still comes on the game thread.
namespace {
std::atomic<int> g_in_flight{0};
}  // namespace

HttpReply HttpRequest::Get(const std::string&, long) {
    HttpReply reply;
    reply.error = "the browser build sends no requests";
    return reply;
}

void HttpRequest::GetAsync(std::string url, long timeout_ms, std::function<void(HttpReply)> done) {
    MainThreadDispatcher::Enqueue([reply = Get(url, timeout_ms), done = std::move(done)]() mutable {
        if (done) done(std::move(reply));
    });
}
#else
namespace {

constexpr std::size_t kMaxReply = 1 << 20;

std::atomic<int> g_in_flight{0};

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    if (body->size() + n > kMaxReply) return 0;  // aborts the transfer
    body->append(data, n);
    return n;
}

}  // namespace

HttpReply HttpRequest::Get(const std::string& url, long timeout_ms) {
    GlobalInit();
    HttpReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.error = "curl_easy_init failed";
        return reply;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        reply.transport_ok = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        reply.error = curl_easy_strerror(code);
    }
    curl_easy_cleanup(curl);
    return reply;
}

void HttpRequest::GetAsync(std::string url, long timeout_ms, std::function<void(HttpReply)> done) {
    GlobalInit();
    ++g_in_flight;
    std::thread([url = std::move(url), timeout_ms, done = std::move(done)]() mutable {
        HttpReply reply = Get(url, timeout_ms);
        MainThreadDispatcher::Enqueue([done = std::move(done), reply = std::move(reply)]() mutable {
            if (done) done(std::move(reply));
        });
        --g_in_flight;
    }).detach();
}

#endif

int HttpRequest::InFlight() { return g_in_flight.load(); }

std::string HttpRequest::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace nightwall
