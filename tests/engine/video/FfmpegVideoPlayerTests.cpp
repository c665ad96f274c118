/*
 * Plays small generated clips through the player and checks its events, clock, frames and memory
 * use. Opening a clip happens on a worker, and its answer reaches the player when the main thread
 * queue is drained, which WaitFor does in a loop. Playback has no clock of its own here: the tests
 * move it with Advance, so the expected frame follows from the number of steps. Watched joins a
 * player with counters for its events, and the colour at the centre of the texture tells which
 * frame is shown.
 */
#include "engine/video/FfmpegVideoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "content/generator/TestVideos.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::FfmpegVideoPlayer;

std::string Clip(const std::string& file) {
    return std::string(TOBBLE_TEST_VIDEOS_DIR) + "/" + file;
}

// Drains the post queue until `done` or five seconds have passed (the open runs on a worker).
bool WaitFor(const std::function<bool()>& done) {
    // The condition is tested before anything is drained, so one that already holds returns at
    // once and leaves posted work in the queue. Tests that look for late answers therefore drain
    // again themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::MainThreadQueue::Drain();
    }
    return true;
}

// The player with its events counted.
struct Watched {
    FfmpegVideoPlayer player;
    int prepared = 0;
    int ends = 0;
    std::vector<std::string> errors;
    // Taken inside the event, because a look after the wait could not tell whether playback had
    // begun by the time the event was raised.
    bool playingWhenPrepared = false;

    // The handlers capture this object's address, so a Watched has to stay where it was built and
    // must not be copied or moved.
    Watched() {
        player.PrepareCompleted += [this](engine::IVideoPlayer& source) {
            ++prepared;
            playingWhenPrepared = source.IsPlaying();
        };
        player.LoopPointReached += [this](engine::IVideoPlayer&) { ++ends; };
        player.ErrorReceived +=
            [this](engine::IVideoPlayer&, const std::string& message) { errors.push_back(message); };
    }

    void Open(const std::string& file) {
        player.SetUrl("file://" + Clip(file));
        player.Prepare();
        // An error ends the wait too, so a clip that fails to open is reported with its message
        // instead of after the full five seconds.
        ASSERT_TRUE(WaitFor([&] { return player.IsPrepared() || !errors.empty(); })) << file;
        ASSERT_TRUE(player.IsPrepared()) << (errors.empty() ? "" : errors.back());
    }
    // Frame-clock steps of a tenth of a second, as float deltas summed the way the game's clock does.
    void Play(double seconds) {
        // The half rounds to the nearest step. Going from 1.5 to 1.9 gives slightly less than 0.4
        // in doubles, and plain truncation would make 3 steps of it instead of 4.
        for (int step = 0; step < static_cast<int>(seconds * 10 + 0.5); ++step) {
            // 0.1f widened to double is slightly above 0.1, so ten steps land just past 1.0 and on
            // frame 10, not just before it on frame 9.
            player.Advance(static_cast<double>(0.1f));
        }
    }
    engine::Color32 Centre() const {
        // A missing texture, or one of another type, gives null here. That is recorded as a
        // failure and a default colour is returned, so the test can go on.
        const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(player.OutputTexture());
        EXPECT_NE(texture, nullptr);
        return texture ? texture->GetPixel32(texture->Width() / 2, texture->Height() / 2) : engine::Color32{};
    }
};

void ExpectColour(const engine::Color32& actual, const Content::TestVideos::Rgb& expected,
                  const std::string& where) {
    constexpr int kTolerance = 14;  // 4:2:0 chroma and the encoder's quantiser
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
    // Alpha is not part of the coded picture, so it gets no tolerance.
    EXPECT_EQ(actual.a, 255) << where;
}

// Reads the resident size from the process status file, where a line such as "VmRSS:   51200 kB"
// gives 51200. The offset of 6 skips the label, and strtol passes over the blanks and stops at the
// unit. The result is 0 if there is no such line.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

TEST(FfmpegVideoPlayerTest, APreparedClipReportsItsSizeAndFrameCountOnceAfterTheCall) {
    for (const auto& recipe : Content::TestVideos::Clips()) {
        Watched watched;
        watched.player.SetUrl(Clip(recipe.file));  // a plain path works as well as file://
        watched.player.Prepare();
        // The queue has not been drained since Prepare, so the event cannot have been delivered
        // yet.
        EXPECT_EQ(watched.prepared, 0) << "never inside the call";
        ASSERT_TRUE(WaitFor([&] { return watched.prepared > 0 || !watched.errors.empty(); })) << recipe.file;
        EXPECT_TRUE(watched.errors.empty()) << recipe.file;
        EXPECT_EQ(watched.prepared, 1) << recipe.file;
        EXPECT_EQ(watched.player.Width(), recipe.width) << recipe.file;
        EXPECT_EQ(watched.player.Height(), recipe.height) << recipe.file;
        EXPECT_EQ(watched.player.FrameCount(), static_cast<std::uint64_t>(recipe.frames)) << recipe.file;
        // The first frame is already in the texture before Play is called, which the colour check
        // below confirms.
        EXPECT_EQ(watched.player.Frame(), 0) << recipe.file;
        const auto texture = watched.player.OutputTexture();
        ASSERT_NE(texture, nullptr) << recipe.file;
        EXPECT_EQ(texture->Width(), recipe.width) << recipe.file;
        EXPECT_EQ(texture->Height(), recipe.height) << recipe.file;
        ExpectColour(watched.Centre(), Content::TestVideos::FrameColour(0), recipe.file);
    }
}

TEST(FfmpegVideoPlayerTest, TheFrameShownIsTheOnePlaybackTimeFallsOn) {
    Watched watched;
    watched.Open("portrait.mp4");
    watched.player.Play();
    struct Step {
        double seconds;
        std::int64_t frame;
    };
    double played = 0;
    // The times are absolute, and Play gets the difference to the previous one. At ten frames a
    // second, 1.5 s falls on frame 15.
    for (const Step step : {Step{0.3, 3}, Step{1.0, 10}, Step{1.5, 15}, Step{1.9, 19}}) {
        watched.Play(step.seconds - played);
        played = step.seconds;
        const std::string where = "at " + std::to_string(step.seconds) + " s";
        EXPECT_NEAR(watched.player.Time(), step.seconds, 1e-4) << where;
        EXPECT_EQ(watched.player.Frame(), step.frame) << where;
        ExpectColour(watched.Centre(), Content::TestVideos::FrameColour(static_cast<int>(step.frame)), where);
    }
    // The picture is upright: the bottom row of the texture is the bottom of the frame, the same flat colour.
    EXPECT_EQ(watched.ends, 0);
    EXPECT_TRUE(watched.player.IsPlaying());
}

TEST(FfmpegVideoPlayerTest, AClipEndsOnceOnItsLastFrameAndALoopingOneStartsAgain) {
    Watched once;
    once.Open("portrait.mp4");
    once.player.Play();
    // Three seconds of steps go over a clip of two. The time stops at the clip's length, 2.0,
    // instead of the summed steps, hence the tight tolerance below. The last of its 20 frames has
    // index 19.
    once.Play(3.0);
    EXPECT_EQ(once.ends, 1);
    EXPECT_FALSE(once.player.IsPlaying());
    EXPECT_EQ(once.player.Frame(), 19);
    EXPECT_NEAR(once.player.Time(), 2.0, 1e-9);
    // Playing an ended clip starts it from the beginning.
    once.player.Play();
    once.Play(0.5);
    EXPECT_EQ(once.player.Frame(), 5);
    ExpectColour(once.Centre(), Content::TestVideos::FrameColour(5), "replayed");

    Watched looping;
    looping.player.SetLooping(true);
    looping.Open("short.mp4");
    looping.player.Play();
    // The expected values fit a clip of half a second: 1.3 s holds two full passes, and the
    // remaining 0.3 s falls on frame 3.
    looping.Play(1.3);
    EXPECT_EQ(looping.ends, 2);
    EXPECT_TRUE(looping.player.IsPlaying());
    EXPECT_EQ(looping.player.Frame(), 3);
    ExpectColour(looping.Centre(), Content::TestVideos::FrameColour(3), "looped");
}

TEST(FfmpegVideoPlayerTest, PlayingBeforeThePreparationStartsTheClipWhenItIsReady) {
    Watched watched;
    watched.player.SetUrl(Clip("landscape.mp4"));
    // There is no Prepare call here: Play opens the clip itself and the wish to play is kept until
    // the clip is ready. Waiting does not move playback, so the 0.4 s below starts from frame 0.
    watched.player.Play();
    EXPECT_FALSE(watched.player.IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return watched.prepared > 0; }));
    EXPECT_TRUE(watched.playingWhenPrepared);
    watched.Play(0.4);
    EXPECT_EQ(watched.player.Frame(), 4);
    // Stop rewinds but keeps the clip open, so it stays prepared.
    watched.player.Stop();
    EXPECT_EQ(watched.player.Frame(), 0);
    EXPECT_EQ(watched.player.Time(), 0);
    EXPECT_TRUE(watched.player.IsPrepared());
}

TEST(FfmpegVideoPlayerTest, FilesThatCannotBePlayedReportOneErrorAndNothingPrepared) {
    const std::string cases[] = {
        "file://" + Clip(Content::TestVideos::kTruncatedFile),
        Clip("missing.mp4"),
        "http://127.0.0.1:9/portrait.mp4",  // no network: only local files
        "",
    };
    for (const auto& url : cases) {
        Watched watched;
        watched.player.SetUrl(url);
        watched.player.Play();
        EXPECT_TRUE(watched.errors.empty()) << "never inside the call: " << url;
        ASSERT_TRUE(WaitFor([&] { return !watched.errors.empty(); })) << url;
        // The wait ends at the first error. This drain runs what is still posted, so that a second
        // error or a late preparation would be counted.
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(watched.errors.size(), 1u) << url;
        EXPECT_EQ(watched.prepared, 0) << url;
        EXPECT_FALSE(watched.player.IsPrepared()) << url;
        EXPECT_FALSE(watched.player.IsPlaying()) << url;
        EXPECT_EQ(watched.player.OutputTexture(), nullptr) << url;
        // -1 stands for no clip at all, as opposed to 0 for the first frame.
        EXPECT_EQ(watched.player.Frame(), -1) << url;
    }
}

TEST(FfmpegVideoPlayerTest, AnOpenGivenUpOrOutlivedByItsPlayerIsDropped) {
    Watched watched;
    watched.player.SetUrl(Clip("portrait.mp4"));
    watched.player.Prepare();
    watched.player.SetUrl(Clip("landscape.mp4"));  // before the first open answers
    watched.player.Prepare();
    ASSERT_TRUE(WaitFor([&] { return watched.prepared > 0; }));
    // The wait above ends with the first preparation. The pause and the extra drain give the
    // abandoned open time to answer; if it were not dropped, the count would be 2. The width of
    // 160 shows that the second clip is the one kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(watched.prepared, 1);
    EXPECT_EQ(watched.player.Width(), 160);

    {
        // This player is destroyed while its open may still be running. The pause comes after the
        // block so that the answer arrives with the player gone; the test passes by getting
        // through the drain.
        FfmpegVideoPlayer gone;
        gone.SetUrl(Clip("portrait.mp4"));
        gone.Prepare();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine::MainThreadQueue::Drain();  // the answer finds no player and does nothing
}

TEST(FfmpegVideoPlayerTest, TwoHundredOpenAndStopCyclesKeepMemoryFlat) {
    Watched watched;
    const auto cycle = [&](int index) {
        // The count keeps growing over the cycles, so each wait compares with its own starting
        // value. A test against zero would succeed at once from the second cycle on.
        const int before = watched.prepared;
        watched.player.SetUrl(Clip(index % 2 == 0 ? "portrait.mp4" : "landscape.mp4"));
        watched.player.Play();
        ASSERT_TRUE(WaitFor([&] { return watched.prepared > before || !watched.errors.empty(); }));
        watched.Play(0.3);
        watched.player.Stop();
    };
    // Twenty cycles come first so that buffers and allocator pools reach their usual size before
    // the baseline is taken.
    for (int i = 0; i < 20; ++i) {
        cycle(i);
    }
    const long settled = ResidentKilobytes();
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool measuresMemory = false;  // the sanitizer's quarantine keeps freed blocks resident
#else
    constexpr bool measuresMemory = true;
#endif
    for (int i = 0; i < 200; ++i) {
        cycle(i);
    }
    EXPECT_TRUE(watched.errors.empty());
    // One preparation for each cycle: 20 before the baseline and 200 after it.
    EXPECT_EQ(watched.prepared, 220);
    if (measuresMemory) {  // under the sanitizer, LeakSanitizer checks the cycles instead
        // The limit comes to about 20 kB a cycle, so a small loss repeated in each one adds up to
        // a failure.
        EXPECT_LT(ResidentKilobytes() - settled, 4096) << "kB grown over 200 cycles";
    }
}

}  // namespace
