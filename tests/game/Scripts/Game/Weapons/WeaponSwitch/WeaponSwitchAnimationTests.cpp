/*
 * Checks how a weapon's enter and exit timelines follow one another and when the returned tasks
 * complete. The fixture builds two directors with short timelines, and each test assigns the ones
 * it needs to the animation. Playing returns a task that moves on only as frames are run, so
 * progress is measured in frames. A log written by the pre-exit event shows whether the enter
 * timeline was still running at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/PlayableTrack.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitchAnimation.h"
#include "tests/engine/async/AsyncFixture.h"

namespace WeaponTests {
namespace {

using engine::PlayableDirector;
using engine::PlayState;
using Game::Weapons::WeaponSwitch::WeaponSwitchAnimation;

// A weapon with enter and exit directors of 0.1 s timelines (five frames of 0.02 s each).
class SwitchAnimationTest : public engine::testing::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        engine::GameObject* weapon = Create("Weapon");
        animation = weapon->AddComponent<WeaponSwitchAnimation>();
        enter = Director("Enter");
        exit = Director("Exit");
        // The listener holds its own Ref instead of reading the `enter` field. One test destroys
        // that director and then plays the exit, where Get gives null and the entry reads "idle".
        animation->PreExitEvent.AddListener([this, watched = engine::Ref<PlayableDirector>(enter)] {
            log.push_back(std::string("PreExit, enter ") + (IsPlaying(watched.Get()) ? "playing" : "idle"));
        });
    }
    PlayableDirector* Director(const std::string& name) {
        auto asset = std::make_shared<engine::TimelineAsset>(name);
        asset->CreateTrack<engine::PlayableTrack>("Track");
        asset->SetFixedDuration(0.1);
        auto* director = Create(name)->AddComponent<PlayableDirector>();
        // Turned off before a frame runs, so a director plays only when the animation starts it.
        director->SetPlayOnAwake(false);
        director->SetPlayableAsset(asset);
        return director;
    }
    static bool IsPlaying(const PlayableDirector* director) {
        return director != nullptr && director->State() == PlayState::Playing;
    }
    // Frames until the task completes; -1 when it does not within a second.
    static int FramesUntilDone(const engine::Task<>& task) {
        // Completion is checked before each frame, so a finished task gives 0 and the highest
        // count returned is 49. Callers that expect "more than 0" thereby also reject the -1 of a
        // task that never finished.
        for (int frame = 0; frame < 50; ++frame) {
            if (task.IsCompleted()) {
                return frame;
            }
            RunFrame();
        }
        return -1;
    }

    WeaponSwitchAnimation* animation = nullptr;
    PlayableDirector* enter = nullptr;
    PlayableDirector* exit = nullptr;
    std::vector<std::string> log;
};

TEST_F(SwitchAnimationTest, EnterPlaysItsTimelineToTheEnd) {
    animation->EnterAnimation = enter;
    engine::Task<> task = animation->PlayEnterAnimation();
    EXPECT_TRUE(IsPlaying(enter));
    const int frames = FramesUntilDone(task);
    // 0.1 s at 0.02 s a frame is five frames. The upper limit leaves two more for the task to
    // notice the end.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 7);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(IsPlaying(exit));
}

TEST_F(SwitchAnimationTest, ExitWaitsForARunningEnterThenPlaysTheExit) {
    animation->EnterAnimation = enter;
    animation->ExitAnimation = exit;
    engine::Task<> entering = animation->PlayEnterAnimation();
    RunFrame();
    engine::Task<> leaving = animation->PlayExitAnimation();
    // The event fires within the call itself, before the wait for the enter timeline.
    EXPECT_EQ(log, std::vector<std::string>{"PreExit, enter playing"});
    EXPECT_FALSE(IsPlaying(exit));
    // Only running frames moves the enter timeline on, and the exit must stay idle throughout.
    while (IsPlaying(enter)) {
        EXPECT_FALSE(IsPlaying(exit));
        RunFrame();
    }
    // The waiting task gets one frame to see that the enter has ended and start the exit.
    RunFrame();
    EXPECT_TRUE(IsPlaying(exit) || leaving.IsCompleted());
    EXPECT_GT(FramesUntilDone(leaving), 0);
    EXPECT_TRUE(leaving.IsCompletedSuccessfully());
    EXPECT_TRUE(entering.IsCompletedSuccessfully());
}

TEST_F(SwitchAnimationTest, MissingDirectorsShortenTheExit) {
    // No enter director: the exit starts at once.
    animation->ExitAnimation = exit;
    engine::Task<> leaving = animation->PlayExitAnimation();
    EXPECT_TRUE(IsPlaying(exit));
    EXPECT_GT(FramesUntilDone(leaving), 0);

    // An enter director that is not playing is not waited for either.
    animation->EnterAnimation = enter;
    // The exit director has already played to its end once, so this also shows that it can be
    // started again.
    leaving = animation->PlayExitAnimation();
    EXPECT_TRUE(IsPlaying(exit));
    EXPECT_GT(FramesUntilDone(leaving), 0);

    // Neither director: done at once, after the pre-exit event.
    log.clear();
    // Both are cleared because the earlier steps assigned them, just as the log was emptied of
    // their entries.
    animation->EnterAnimation = nullptr;
    animation->ExitAnimation = nullptr;
    leaving = animation->PlayExitAnimation();
    EXPECT_TRUE(leaving.IsCompletedSuccessfully());
    EXPECT_EQ(log, std::vector<std::string>{"PreExit, enter idle"});
    EXPECT_TRUE(animation->PlayEnterAnimation().IsCompletedSuccessfully());
}

TEST_F(SwitchAnimationTest, ADirectorDestroyedWhilePlayingEndsTheWaitAndAFailureFaultsTheTask) {
    animation->EnterAnimation = enter;
    engine::Task<> entering = animation->PlayEnterAnimation();
    engine::Object::Destroy(&enter->GetGameObject());
    // At least 1 means the task was still waiting when the director was destroyed, and then ended
    // without a fault.
    EXPECT_GE(FramesUntilDone(entering), 1);
    EXPECT_TRUE(entering.IsCompletedSuccessfully());

    animation->PreExitEvent.AddListener([] { throw std::runtime_error("broken binding"); });
    engine::Task<> leaving = animation->PlayExitAnimation();
    // The listener's exception does not leave PlayExitAnimation. It is stored in the task and
    // thrown when the result is asked for.
    EXPECT_TRUE(leaving.IsFaulted());
    EXPECT_THROW(leaving.GetResult(), std::runtime_error);
}

}  // namespace
}  // namespace WeaponTests
