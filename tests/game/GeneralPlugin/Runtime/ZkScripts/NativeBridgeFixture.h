#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/async/MainThreadQueue.h"
#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/platform/system/Device.h"
#include "engine/platform/system/RecordingSystemDialogs.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/Networking/ReachabilityHandler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ThreadDispatcher.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkActivity.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkSystemPopupManager.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"

namespace NativeBridgeTesting {

// A fresh scene, Java VM, device and Android side (with recording dialogs) per test, the thread
// dispatcher and scheduler made as the boot makes them, and every static of the bridge forgotten afterwards.
class NativeBridgeFixture : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ResetStatics();
        dialogs = std::make_shared<engine::RecordingSystemDialogs>();
        side = std::make_unique<engine::FakeAndroidSide>(engine::JavaVm::Instance(), dialogs);
        Modules::General::ThreadDispatcher::Initialize();
        // The start-up queue makes the scheduler early; made here the same way.
        Modules::General::Scheduler::Instance();
    }
    void TearDown() override {
        side.reset();
        ResetStatics();
        SceneFixture::TearDown();
    }

    static void ResetStatics() {
        engine::MainThreadQueue::Clear();
        Basement::GameState::Forget();
        engine::JavaVm::Instance().Reset();
    }

    engine::JavaVm& Vm() { return engine::JavaVm::Instance(); }
    // Waits until the Java thread has nothing queued or running.
    void DrainJava() { ASSERT_TRUE(side->JavaThread().WaitIdle()); }

    std::shared_ptr<engine::RecordingSystemDialogs> dialogs;
    std::unique_ptr<engine::FakeAndroidSide> side;
};

}  // namespace NativeBridgeTesting
