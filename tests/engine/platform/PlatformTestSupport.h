#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/android/FakeAndroidSide.h"
#include "engine/platform/system/Device.h"
#include "engine/platform/system/RecordingSystemDialogs.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ApplicationPaths.h"
#include "tests/support/TempFolder.h"

namespace engine::test {

// A scratch persistent-data folder for one test, removed afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder() { ApplicationPaths::SetPersistentDataPath(_folder.Path().string()); }
    ~ScratchDataFolder() { ApplicationPaths::ResetToDefaults(); }
    std::string Path() const { return _folder.Path().string(); }

private:
    // Named by the process and the test, so that the parent of a killed child can remove it.
    TobbleTestSupport::TempFolder _folder{"tobble-platform-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// A fresh VM, device and Android side per test, with the recording dialogs.
class AndroidSideTest : public ::testing::Test {
protected:
    AndroidSideTest() {
        JavaVm::Instance().Reset();
        dialogs = std::make_shared<RecordingSystemDialogs>();
        side = std::make_unique<FakeAndroidSide>(JavaVm::Instance(), dialogs);
    }
    ~AndroidSideTest() override {
        side.reset();
        JavaVm::Instance().Reset();
    }
    JavaVm& Vm() { return JavaVm::Instance(); }
    void Drain() { ASSERT_TRUE(side->JavaThread().WaitIdle()); }

    // Owns the device facts the Android side sets; its end (the last) puts them back.
    Engine engine;
    ScratchDataFolder data;
    Event<bool> pauseChanged;
    std::shared_ptr<RecordingSystemDialogs> dialogs;
    std::unique_ptr<FakeAndroidSide> side;
};

}  // namespace engine::test
