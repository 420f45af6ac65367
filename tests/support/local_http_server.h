// A tiny HTTP server for tests on 127.0.0.1 at a free port: it answers every GET with the body it
// is given and keeps the request targets. Bounded: it stops by itself after a few seconds or when
// the test ends, whichever comes first.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nightwall::testing_support {

// Listens on the loopback address and answers requests one at a time from a background thread,
// while the test's thread reads the targets and swaps the body. The constructor has the port known
// before the thread starts, so Host() works at once. Serve() checks a stop flag and a deadline
// between connections, and the destructor raises the flag and waits for the thread. The body and
// the targets are shared by both threads and are touched only under the lock once the thread runs.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string body, double lifetime_seconds = 10.0) : body_(std::move(body)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname() below reads back which one, in
        // network byte order.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<long long>(lifetime_seconds * 1000));
        // Started last, because Serve() uses the socket and the other members from its first pass.
        thread_ = std::thread([this, until] { Serve(until); });
    }
    ~LocalHttpServer() {
        // The order matters: the flag ends the loop, join() waits until Serve() has left it, and
        // only then may the socket close. An idle server notices within about 50 ms, one waiting
        // on a silent client within about a second.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> hold(lock_);
        return targets_;
    }
    // Takes effect from the next request whose body has not yet been copied; a reply already being
    // built keeps the old one.
    void SetBody(std::string body) {
        std::lock_guard<std::mutex> hold(lock_);
        body_ = std::move(body);
    }

private:
    void Serve(std::chrono::steady_clock::time_point until) {
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            pollfd p{fd_, POLLIN, 0};
            // Waiting at most 50 ms before accept() keeps the loop coming back to the stop flag
            // and the deadline; accept() alone would block until a client came.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            // Reads up to the blank line that ends the headers, since one recv() may bring only
            // part of them. A client silent for a second, a closed connection or 64 KiB also ends
            // the reading, and the reply is still sent.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 1000) <= 0) break;
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            std::string body;
            {
                std::lock_guard<std::mutex> hold(lock_);
                // The target lies between the first two spaces: in "GET /a?x=1 HTTP/1.1" they are
                // at 3 and 10, so substr(4, 6) gives "/a?x=1". It is stored before the reply goes
                // out, so a client that has its answer finds its target in Targets().
                const std::size_t a = request.find(' '), b = request.find(' ', a + 1);
                if (a != std::string::npos && b != std::string::npos) targets_.push_back(request.substr(a + 1, b - a - 1));
                body = body_;
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::string body_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<std::string> targets_;
    std::thread thread_;
};

}  // namespace nightwall::testing_support
