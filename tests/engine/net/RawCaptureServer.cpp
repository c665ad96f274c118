/*
 * Accepts a single connection on a loopback port, records the request head exactly as the bytes
 * arrived, and answers with an empty 200. A background thread does the reading, and a mutex guards
 * the recorded text, which tests fetch through a copy. It serves one request per object.
 */
#include "tests/engine/net/RawCaptureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::testing {

RawCaptureServer::RawCaptureServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listener, 1) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot open the capture server");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
}

RawCaptureServer::~RawCaptureServer() {
    ::shutdown(_listener, SHUT_RDWR);
    // The shutdown above wakes a thread still waiting for a connection. The descriptor is closed
    // after the join, so its number cannot be reused while the thread polls it.
    _thread.join();
    ::close(_listener);
}

std::string RawCaptureServer::RequestHead() const {
    // The text is empty until the head has been read.
    std::lock_guard lock(_mutex);
    return _head;
}

void RawCaptureServer::Serve() {
    // Bounded waits, so a test that never connects still ends.
    pollfd waiting{_listener, POLLIN, 0};
    if (::poll(&waiting, 1, 5000) <= 0 || (waiting.revents & POLLIN) == 0) {
        return;
    }
    int connection = ::accept(_listener, nullptr, nullptr);
    if (connection < 0) {
        return;
    }
    std::string head;
    char buffer[4096];
    pollfd reading{connection, POLLIN, 0};
    // The whole text is searched each time, since the blank line may be split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos && ::poll(&reading, 1, 5000) > 0) {
        ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    {
        std::lock_guard lock(_mutex);
        // Adding 2 keeps the line break of the last header and drops the blank line and any body
        // bytes after it.
        _head = head.substr(0, head.find("\r\n\r\n") + 2);
    }
    const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(connection, answer, sizeof(answer) - 1, MSG_NOSIGNAL);
    ::close(connection);
}

}  // namespace engine::testing
