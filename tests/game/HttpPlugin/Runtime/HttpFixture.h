#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "tests/engine/async/AsyncFixture.h"
#include "tests/support/FramePump.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TempFolder.h"

namespace HttpTesting {

// The headless scene with a clean async layer, one scripted loopback server and a scratch folder.
// Frames run on the wall clock through the pump (requests are polled on real time).
class HttpFixture : public engine::testing::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        folder = temp.Path();
    }
    void TearDown() override { AsyncFixture::TearDown(); }

    template <class T>
    bool Finish(const engine::Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return pump.RunUntil([&] { return task.IsCompleted(); }, limit);
    }
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    tobble::testing::ScriptedHttpServer server;
    tobble::testing::FramePump pump;
    TobbleTestSupport::TempFolder temp{"tobble-http"};
    std::filesystem::path folder;
};

}  // namespace HttpTesting
