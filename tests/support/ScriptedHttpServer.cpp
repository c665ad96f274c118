/*
 * Runs a loopback HTTP server on its own thread and answers requests from per-path scripts. Tests
 * enqueue answers and read the recorded requests from their thread while handlers run on the
 * server's threads, so one mutex guards the queues, the last answers and the records. Handle
 * records a request, picks its answer under that lock, then sends it outside the lock as a plain,
 * chunked or fixed-length body. Slow paths poll a stop flag, which the destructor raises before it
 * stops the server and joins the thread.
 */
#include "tests/support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <stdexcept>

namespace tobble::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Applied both when header names are stored and when they are looked up, which makes the lookup
// ignore case. The unsigned char parameter matters: tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Returns true when the full time passed and false when the server is stopping. Sleeping in 2 ms
// slices lets a long delay end soon after the flag is raised.
bool SleepUnlessStopping(const std::atomic<bool>& stopping, int milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stopping.load() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !stopping.load();
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
    auto found = headers.find(Lower(name));
    return found == headers.end() ? std::string() : found->second;
}

bool RecordedRequest::Has(const std::string& name) const {
    return headers.count(Lower(name)) > 0;
}

ScriptedHttpServer::ScriptedHttpServer() : _server(std::make_unique<httplib::Server>()) {
    // A client that hangs up mid-body must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // One handler serves all four methods and answers are keyed by path alone, so a GET and a POST
    // to the same path draw from the same queue.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(&request, &response);
    };
    // One request per connection: a stopping server never waits on an idle kept-alive one.
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", handler);
    _server->Post(".*", handler);
    _server->Put(".*", handler);
    _server->Delete(".*", handler);
    // Binding happens before the thread starts, so the port is known, and a failure can throw,
    // while there is no thread to join.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("cannot bind the scripted loopback server");
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Once the constructor returns, the server is accepting requests and the destructor's stop()
    // has a running listener to end.
    while (!_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The flag goes up first so that sleeping handlers give up; otherwise the join could last as long
// as the longest scripted delay.
ScriptedHttpServer::~ScriptedHttpServer() {
    _stopping.store(true);
    _server->stop();
    _thread.join();
}

std::string ScriptedHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

// The key must equal the decoded path without its query: an answer queued for "/a?x=1" is not
// found by a request for that target, which looks up "/a".
void ScriptedHttpServer::Enqueue(const std::string& path, ScriptedAnswer answer) {
    std::lock_guard guard(_lock);
    _answers[path].push_back(std::move(answer));
}

void ScriptedHttpServer::Enqueue(const std::string& path, int status, std::string body,
                                 std::vector<std::pair<std::string, std::string>> headers) {
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
    Enqueue(path, std::move(answer));
}

std::vector<RecordedRequest> ScriptedHttpServer::Requests() const {
    std::lock_guard guard(_lock);
    return _requests;
}

std::size_t ScriptedHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard guard(_lock);
    return static_cast<std::size_t>(std::count_if(_requests.begin(), _requests.end(),
                                                  [&](const RecordedRequest& r) { return r.path == path; }));
}

// Port 0 lets the system choose a free port, and getsockname reads back which one. The socket is
// closed without ever listening.
int ScriptedHttpServer::DeadPort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// The untyped pointers keep the httplib request and response types out of the header; the casts
// must match what the constructor's handler passes.
void ScriptedHttpServer::Handle(const void* rawRequest, void* rawResponse) {
    const auto& request = *static_cast<const httplib::Request*>(rawRequest);
    auto& response = *static_cast<httplib::Response*>(rawResponse);
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    record.target = request.target;
    record.body = request.body;
    for (const auto& [name, value] : request.headers) {
        record.headers.emplace(Lower(name), value);
    }
    ScriptedAnswer answer;
    bool found = false;
    {
        std::lock_guard guard(_lock);
        // Recording comes before the answer is chosen, so requests that get 404 or are still being
        // delayed are recorded too.
        _requests.push_back(std::move(record));
        auto queue = _answers.find(request.path);
        if (queue != _answers.end() && !queue->second.empty()) {
            // With answers A and B queued, the first request gets A, the second B, and later ones
            // B again until another is enqueued.
            _last[request.path] = queue->second.front();
            queue->second.pop_front();
        }
        auto last = _last.find(request.path);
        if (last != _last.end()) {
            answer = last->second;
            found = true;
        }
    }
    if (!found) {
        response.status = 404;
        return;
    }
    if (answer.delayMs > 0 && !SleepUnlessStopping(_stopping, answer.delayMs)) {
        return;
    }
    response.status = answer.status;
    std::string contentType = "text/plain";
    for (const auto& [name, value] : answer.headers) {
        // The content type is passed to the content setters below instead of being set as a
        // separate header.
        if (Lower(name) == "content-type") {
            contentType = value;
        } else {
            response.set_header(name, value);
        }
    }
    if (answer.chunked) {
        // The provider runs after Handle has returned, so it shares ownership of the body instead
        // of referring to the local answer.
        auto body = std::make_shared<std::string>(std::move(answer.body));
        const int pause = std::max(1, answer.trickleMs);
        response.set_chunked_content_provider(
            contentType, [this, body, pause](std::size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes already sent, so an empty body finishes on the first
                // call.
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                if (!SleepUnlessStopping(_stopping, pause)) {
                    return false;
                }
                if (!sink.is_writable() || !sink.write(body->data() + offset, 1)) {
                    // Set only when the client can't be written to, not when the server is
                    // stopping, and never cleared afterwards.
                    _clientGone.store(true);
                    return false;
                }
                return true;
            });
        return;
    }
    if (answer.trickleMs <= 0 && !answer.closeMidBody) {
        response.set_content(answer.body, contentType);
        return;
    }
    auto body = std::make_shared<std::string>(std::move(answer.body));
    const int trickle = answer.trickleMs;
    const bool closeMid = answer.closeMidBody;
    response.set_content_provider(
        body->size(), contentType,
        [this, body, trickle, closeMid](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // For a 10-byte body without trickle, the first call writes 10 / 2 - 0 = 5 bytes and
            // the second, at offset 5, returns false, ending the transfer with 5 bytes missing.
            if (closeMid && offset >= body->size() / 2) {
                return false;
            }
            // Without trickle this point is reached only for a mid-body close with the offset
            // below half, so the subtraction can't wrap around.
            const std::size_t count = trickle > 0 ? 1 : body->size() / 2 - offset;
            if (trickle > 0 && !SleepUnlessStopping(_stopping, trickle)) {
                return false;
            }
            if (!sink.is_writable() || !sink.write(body->data() + offset, count)) {
                _clientGone.store(true);
                return false;
            }
            return true;
        });
}

}  // namespace tobble::testing
