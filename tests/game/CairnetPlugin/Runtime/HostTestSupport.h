#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/system/Device.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppHostBuilder.h"
#include "game/CairnetPlugin/Runtime/AppHost/IAppLifecycleHandler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/CallJournal.h"

namespace Modules::Cairnet::test {

// An application's lifecycle handler that notes each call as "<name>.<call>".
class RecordingHandler : public IAppLifecycleHandler {
public:
    RecordingHandler(TobbleTestSupport::CallJournal& calls, std::string handlerName)
        : journal(calls), name(std::move(handlerName)) {}
    void OnAppLaunch() override { Note("launch"); }
    void OnAppResume() override { Note("resume"); }
    void OnAppPause() override { Note("pause"); }
    void OnAppQuit() override { Note("quit"); }

    // Runs before the call is noted (to throw, or to change the dispatcher).
    std::function<void(const std::string&)> before;

private:
    void Note(const std::string& call) {
        if (before) {
            before(call);
        }
        journal.Note(name + "." + call);
    }
    TobbleTestSupport::CallJournal& journal;
    std::string name;
};

// An application's plugin that notes "<name>.configure" and "<name>.run"; each step may be given a
// task of its own to wait on. Distinct plugin types are made with distinct tags.
template <int Tag>
class RecordingPlugin : public IAppHostPlugin {
public:
    RecordingPlugin(TobbleTestSupport::CallJournal& calls, std::string pluginName, AppHostLayer pluginLayer)
        : journal(calls), name(std::move(pluginName)), layer(pluginLayer) {}
    AppHostLayer Layer() const override { return layer; }
    void Setup(IAppHostBuilder&) override { journal.Note(name + ".setup"); }
    engine::Task<> ConfigureAsync(IAppHost& host) override { return Step("configure", host, configure); }
    engine::Task<> RunAsync(IAppHost& host) override { return Step("run", host, run); }

    std::function<engine::Task<>(IAppHost&)> configure;
    std::function<engine::Task<>(IAppHost&)> run;

private:
    engine::Task<> Step(const char* step, IAppHost& host,
                        const std::function<engine::Task<>(IAppHost&)>& custom) {
        journal.Note(name + "." + step);
        return custom ? custom(host) : engine::Task<>::CompletedTask();
    }
    TobbleTestSupport::CallJournal& journal;
    std::string name;
    AppHostLayer layer;
};

// A scene, a fresh Java side and a scratch data folder per test.
class HostTest : public engine::testing::SceneFixture {
protected:
    HostTest() {
        engine::JavaVm::Instance().Reset();
        engine::Device::Reset();
        side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance());
    }
    ~HostTest() override {
        side.reset();
        engine::JavaVm::Instance().Reset();
        engine::Device::Reset();
    }
    void SetUp() override {
        SceneFixture::SetUp();
        General::ThreadDispatcher::Initialize();
    }
    void TearDown() override {
        General::ThreadDispatcher::Reset();
        SceneFixture::TearDown();
    }

    engine::test::ScratchDataFolder data;
    std::unique_ptr<engine::FakeAndroidSide> side;
    TobbleTestSupport::CallJournal journal;
};

}  // namespace Modules::Cairnet::test
