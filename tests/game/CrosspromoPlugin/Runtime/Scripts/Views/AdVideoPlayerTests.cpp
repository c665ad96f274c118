#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Views/AdVideoPlayer.h"

namespace {

using Modules::CrossPromo::AdVideoPlayer;

std::string Clip(const std::string& file) {
    return std::string(TOBBLE_TEST_VIDEOS_DIR) + "/" + file;
}

// The player as a template sets it up (the platform player, picture and fitter beside it), over the
// real decoder; the events it raises are written down in order.
class AdVideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = engine::GameObject::Create("Video");
        picture = object->AddComponent<engine::RawImage>();
        fitter = object->AddComponent<engine::AspectRatioFitter>();
        object->AddComponent<engine::VideoPlayer>();
        player = object->AddComponent<AdVideoPlayer>();
        player->PrepareCompleted += [this](AdVideoPlayer& source) {
            events.push_back(source.IsPlaying() ? "prepared while playing" : "prepared");
        };
        player->LoopPointReached += [this](AdVideoPlayer& source) {
            events.push_back(source.IsWatched ? "end, watched" : "end");
            source.Stop();
        };
        player->ErrorReceived += [this](AdVideoPlayer&, const std::string&) { events.push_back("error"); };
        player->VideoPlayStarted += [this] { events.push_back("started"); };
    }
    void TearDown() override { engine::Object::DestroyImmediate(object); }

    bool WaitForEvent() {
        const auto before = events.size();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (events.size() == before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::MainThreadQueue::Drain();
        }
        return events.size() != before;
    }
    void Advance(int tenths) {
        for (int i = 0; i < tenths; ++i) {
            player->VideoPlayer()->Player().Advance(0.1);
        }
    }

    engine::GameObject* object = nullptr;
    engine::RawImage* picture = nullptr;
    engine::AspectRatioFitter* fitter = nullptr;
    AdVideoPlayer* player = nullptr;
    std::vector<std::string> events;
};

// A play before readiness waits: playback starts when the clip is prepared, before PrepareCompleted;
// the picture and its aspect come from the clip; progress is frames over the frame count; the end
// is recorded before its handlers run, and a stop there keeps it.
TEST_F(AdVideoPlayerTest, APlayBeforeReadinessStartsTheClipAndItsEndIsRecordedFirst) {
    player->OpenUrl(Clip("portrait.mp4"));
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Progress(), 0.0F);
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(events, (std::vector<std::string>{"started", "prepared while playing"}));
    EXPECT_NE(picture->GetTexture(), nullptr);
    EXPECT_TRUE(picture->Enabled());
    EXPECT_NEAR(fitter->AspectRatio(), 90.0F / 160.0F, 1e-5F);

    Advance(15);
    EXPECT_NEAR(player->Progress(), 0.75F, 1e-6F);
    Advance(1);
    EXPECT_NEAR(player->Progress(), 0.8F, 1e-6F);
    player->Play();  // while playing: nothing
    EXPECT_EQ(events.size(), 2u);
    Advance(5);
    EXPECT_EQ(events.back(), "end, watched");
    EXPECT_TRUE(player->IsWatched) << "a stop leaves it";
    EXPECT_FALSE(picture->Enabled());

    player->Play();  // ready again: a new start clears it
    EXPECT_EQ(events.back(), "started");
    EXPECT_FALSE(player->IsWatched);
}

// A new URL while a play waits cancels the play: the new clip only prepares; a file that cannot be
// played stops the player and reports an error.
TEST_F(AdVideoPlayerTest, ANewUrlCancelsAWaitingPlayAndABadFileReportsAnError) {
    player->OpenUrl(Clip("portrait.mp4"));
    player->Play();
    player->OpenUrl(Clip("landscape.mp4"));
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"prepared"});
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(fitter->AspectRatio(), 160.0F / 90.0F, 1e-5F);

    events.clear();
    player->OpenUrl(Clip("truncated.mp4"));
    player->Play();
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_FALSE(player->IsReady());
    EXPECT_EQ(player->Progress(), 0.0F);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(events.size(), 1u) << "the waiting play did not survive the error";
}

}  // namespace
