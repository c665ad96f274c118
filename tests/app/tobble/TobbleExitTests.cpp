#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/base/Json.h"
#include "engine/storage/File.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/app/tobble/GameRunFixture.h"

namespace TobbleExitTests {
namespace {

// The headless game as a child program, ended each way a run ends. Whatever the way, the run
// leaves as a phone's game is left: the reminders it registered reach the platform's file, the
// player file's save thread has written a whole file, the preferences written without an immediate
// save are in the store, and the process ends with its own exit code (under the sanitizers, after
// the leak check).
class TobbleExitTest : public TobbleAppTests::GameRunFixture {
protected:
    TobbleExitTest() : GameRunFixture("tobble-exit", TOBBLE_EXECUTABLE) {}

    std::filesystem::path Data(const char* file) const { return folder / "data" / "Tobble" / file; }
    engine::Json Read(const char* file) const {
        const std::string path = Data(file).string();
        return engine::File::Exists(path)
                   ? engine::Json::parse(engine::File::ReadAllText(path), nullptr, false)
                   : engine::Json();
    }
    void ExpectNothingLost() const {
        const engine::Json player = Read("Player.json");
        EXPECT_TRUE(player.is_object() && player.contains("SimpleResources")) << player.dump();
        const engine::Json notifications = Read("platform/notifications.json");
        EXPECT_FALSE(notifications.value("scheduled", engine::Json::array()).empty())
            << "the reminders were handed to the platform on the way out: " << notifications.dump();
    }
};

// 2400 frames (40 s) pass the first half-minute of play time, stored without an immediate save.
TEST_F(TobbleExitTest, TheEndOfTheFramesSavesThePlayTime) {
    ASSERT_EQ(Wait(Start({"--headless", "--frames", "2400"})), 0);
    ExpectNothingLost();
    engine::PreferenceStore preferences(Data("preferences.sqlite").string());
    EXPECT_EQ(preferences.GetInt("analytics.playtime_seconds", -1), 30);
}

TEST_F(TobbleExitTest, CtrlCAndATerminationRequestEndTheRunAsItsEndDoes) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        std::filesystem::remove_all(folder / "data");
        const pid_t game = Start({"--headless", "--frames", "100000000"});
        ASSERT_NE(game, 0);
        // Running once the player file has been saved.
        for (int i = 0; i < 600 && !engine::File::Exists(Data("Player.json").string()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(game, signal);
        EXPECT_EQ(Wait(game), 0);
        ExpectNothingLost();
    }
}

}  // namespace
}  // namespace TobbleExitTests
