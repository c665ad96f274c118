#pragma once

#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

// Accepts one connection on 127.0.0.1, keeps the request head byte for byte and answers an empty 200.
// For what a parsing server hides: header order and headers with empty values.
class RawCaptureServer {
public:
    RawCaptureServer();
    ~RawCaptureServer();
    RawCaptureServer(const RawCaptureServer&) = delete;
    RawCaptureServer& operator=(const RawCaptureServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    // The request line and headers, lines ending in CRLF; empty until a request arrived.
    std::string RequestHead() const;

private:
    void Serve();

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::string _head;
};

}  // namespace engine::testing
