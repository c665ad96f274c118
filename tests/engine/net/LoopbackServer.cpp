/*
 * Runs a small HTTP server inside the test process, on its own thread, for client tests that need
 * predictable answers. The constructor registers the routes, binds a port, starts the thread and
 * returns once the server is running; the destructor reverses this. Handlers run on the server's
 * threads and share two atomic flags with the test: one tells slow handlers to give up, the other
 * reports that a streaming client went away.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace engine::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps in small steps so a stopping server is not held up.
void SleepUnlessStopping(const std::atomic<bool>& stopping, std::chrono::milliseconds total) {
    // The steady clock keeps the wait correct when the system time is changed. A total of 0
    // returns at once.
    auto end = Clock::now() + total;
    while (!stopping.load() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int IntParam(const httplib::Request& request, const char* name, int fallback) {
    // A value that does not start with a number makes std::stoi throw, so tests must pass plain
    // integers.
    return request.has_param(name) ? std::stoi(request.get_param_value(name)) : fallback;
}

}  // namespace

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()) {
    // A client that hangs up mid-body must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // Routes are in place before the server accepts anything, so no request can meet a half-filled
    // table.
    AddRoutes();
    _port = _server->bind_to_any_port("127.0.0.1");
    // Binding happens on this thread so that the port is known, and a failure thrown, before the
    // server thread exists. Destroying a std::thread that is still joinable would end the process.
    if (_port <= 0) {
        throw std::runtime_error("cannot bind the loopback server");
    }
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Wait for the listen loop, so that a test can connect straight away and a short-lived object
    // does not call stop() before there is anything to stop.
    while (!_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // The flag comes first so that sleeping and streaming handlers return; then the loop is
    // stopped, and only then can the join finish.
    _stopping.store(true);
    _server->stop();
    _thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::string LoopbackServer::BigBody() {
    std::string body(256 * 1024, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Multiplying by 7 alone would repeat every 256 bytes. The slow i / 251 term shifts the
        // pattern: byte 0 is 0 but byte 256 is (1792 + 1) & 0xFF = 1, so a lost or swapped block
        // shows up in a comparison.
        body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return body;
}

int LoopbackServer::UnusedPort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back. The socket is
    // closed without ever listening, so a connection to that port has nobody to answer it.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

void LoopbackServer::AddRoutes() {
    _server->Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        SleepUnlessStopping(_stopping, std::chrono::milliseconds(IntParam(request, "delay", 0)));
        int status = std::stoi(request.matches[1]);
        response.status = status;
        response.set_content("status " + std::to_string(status), "text/plain");
    });
    _server->Get("/etag", [](const httplib::Request& request, httplib::Response& response) {
        // Set before the branch, so the 304 answer carries the tag too. The quotes belong to the
        // tag and must match in If-None-Match.
        response.set_header("ETag", "\"v1\"");
        if (request.get_header_value("If-None-Match") == "\"v1\"") {
            response.status = 304;
            return;
        }
        response.set_content("fresh", "text/plain");
    });
    _server->Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        auto seen = [&](const char* name) {
            // The marker tells a header that was not sent from one sent with an empty value.
            return request.has_header(name) ? request.get_header_value(name) : std::string("<none>");
        };
        response.set_header("X-Seen-Content-Type", seen("Content-Type"));
        response.set_header("X-Seen-Content-Length", seen("Content-Length"));
        response.set_header("X-Seen-Transfer-Encoding", seen("Transfer-Encoding"));
        response.set_header("X-Seen-Expect", seen("Expect"));
        response.set_content(request.body, "application/octet-stream");
    });
    _server->Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
        std::string lines;
        for (const auto& [name, value] : request.headers) {
            lines += name + ": " + value + "\n";
        }
        response.set_content(lines, "text/plain");
    });
    _server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        // The deadline is fixed per request and captured by value, because the provider below
        // keeps running after this handler has returned.
        auto end = Clock::now() + std::chrono::seconds(3);
        response.set_chunked_content_provider("text/plain",
                                              [this, end](std::size_t, httplib::DataSink& sink) {
                                                  // Ending through done() closes the chunked body
                                                  // properly, so the client sees a complete response
                                                  // even when the server is stopping.
                                                  if (_stopping.load() || Clock::now() >= end) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  if (!sink.is_writable() || !sink.write(".", 1)) {
                                                      // A failed write is how the server notices that the
                                                      // client left. The flag is not reset, so use a fresh
                                                      // server for each test that reads it. Returning
                                                      // false aborts the response.
                                                      _clientGone.store(true);
                                                      return false;
                                                  }
                                                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                                  return true;
                                              });
    });
    _server->Get("/delay", [this](const httplib::Request& request, httplib::Response& response) {
        // The wait comes before the handler returns, so the client does not even get a status line
        // until then, unlike /slow, which starts its answer at once.
        SleepUnlessStopping(_stopping, std::chrono::milliseconds(IntParam(request, "ms", 0)));
        response.set_content("late", "text/plain");
    });
    _server->Get("/sized", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(4000, "application/octet-stream",
                                      [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // The first piece goes out without a pause, so the body
                                          // takes about 3 * 50 = 150 ms.
                                          if (offset > 0) {
                                              SleepUnlessStopping(_stopping, std::chrono::milliseconds(50));
                                          }
                                          // The provider is called again until the announced 4000
                                          // bytes are sent; the pieces must add up to exactly that
                                          // length.
                                          std::string piece(1000, 'x');
                                          return sink.write(piece.data(), piece.size());
                                      });
    });
    _server->Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(BigBody(), "application/octet-stream");
    });
    _server->Get("/redirect/file", [](const httplib::Request&, httplib::Response& response) {
        // The server just names this target in the Location header and opens no file; whether to
        // follow it is up to the client.
        response.set_redirect("file:///etc/hostname");
    });
    _server->Get("/redirect/ok", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/status/200");
    });
}

}  // namespace engine::testing
