#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace tobble::testing {

// One scripted answer of the loopback server.
struct ScriptedAnswer {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Nothing at all is sent for this long (a hanging server).
    int delayMs = 0;
    // Status and headers go out at once, then the body one byte every trickleMs.
    int trickleMs = 0;
    // The connection is closed after half of the body although its full length was announced.
    bool closeMidBody = false;
    // The body goes out chunked, with no "Content-Length", one byte every trickleMs (at least 1).
    bool chunked = false;
};

// What the server saw of one request.
struct RecordedRequest {
    std::string method;
    std::string path;    // decoded, without the query
    std::string target;  // as sent: path and raw query
    std::string body;
    std::multimap<std::string, std::string> headers;  // names in lower case

    // The first value of the header (any letter case), or "" when absent; Has tells them apart.
    std::string Header(const std::string& name) const;
    bool Has(const std::string& name) const;
};

// An HTTP server on 127.0.0.1 and a free port for engine and game tests. Each path has a queue of
// answers taken in order; once it is empty the last answer given is repeated. A path without
// answers gets 404. Every request is recorded. Slow answers give up when the server stops.
class ScriptedHttpServer {
public:
    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path = {}) const;

    void Enqueue(const std::string& path, ScriptedAnswer answer);
    void Enqueue(const std::string& path, int status, std::string body = {},
                 std::vector<std::pair<std::string, std::string>> headers = {});

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount(const std::string& path) const;
    // True once a slow answer found its client gone.
    bool ClientGone() const { return _clientGone.load(); }

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int DeadPort();

private:
    void Handle(const void* request, void* response);

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _lock;
    std::map<std::string, std::deque<ScriptedAnswer>> _answers;
    std::map<std::string, ScriptedAnswer> _last;
    std::vector<RecordedRequest> _requests;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _clientGone{false};
};

}  // namespace tobble::testing
