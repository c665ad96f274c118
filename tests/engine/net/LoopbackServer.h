#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace engine::testing {

// An HTTP server on 127.0.0.1 and a free port, with the fixed routes the web-request tests use:
//   /status/<code>[?delay=<ms>]  that status with the body "status <code>"
//   /etag                        200 "fresh" with ETag "v1" (quoted), or 304 when If-None-Match matches
//   /echo (POST)                 the body back, with what the request carried in X-Seen-* headers
//   /headers                     the request headers as "name: value" lines
//   /slow                        200, then one byte every 10 ms for 3 s (ClientGone() once the peer left)
//   /delay?ms=<n>                nothing for n ms, then 200 "late"
//   /sized                       4000 bytes with Content-Length, in 4 pieces 50 ms apart
//   /big                         a 256 KiB body with a byte pattern
//   /redirect/file, /redirect/ok 302 to a file: URL, or to /status/200
// Every slow route gives up at once when the server stops, so teardown never waits on a handler.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const;
    bool ClientGone() const { return _clientGone.load(); }

    static std::string BigBody();
    // A port on 127.0.0.1 where nothing listens.
    static int UnusedPort();

private:
    void AddRoutes();

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _clientGone{false};
};

}  // namespace engine::testing
