#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestTransport.h"
#include "tests/engine/net/LoopbackServer.h"

namespace engine::testing {

// A loopback server and a private transport per test; requests are polled as the game polls them.
class WebRequestFixture : public ::testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    // Polls until the request is done; false when it is not done within the limit.
    static bool WaitDone(const WebRequest& request,
                         std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return WaitFor([&] { return request.IsDone(); }, limit);
    }

    template <class Condition>
    static bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
        auto end = Clock::now() + limit;
        while (!condition()) {
            if (Clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<WebRequest> SendGet(const std::string& path) {
        auto request = WebRequest::Get(server.Url(path));
        request->Send(transport);
        return request;
    }

    LoopbackServer server;
    WebRequestTransport transport;
};

}  // namespace engine::testing
