/*
 * Runs a weapon's timeline and reports its start and end. Init stores the record and subscribes to
 * the signal receiver; Launch looks up the timeline by name, starts the director and sets a timer
 * as long as the timeline, and that timer, not the director, raises OnCompleted. Init must come
 * before Launch, since without a record there is no timeline and the timer gets length 0.
 */
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineLauncher.h"

#include "engine/anim/timeline/PlayState.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"

namespace Game::Weapons::Timelines {

using Basement::ZuvekFramework::AppEngine::Timer;

// The record, timer, subscription, playing flag and event listeners are not copied, so a copy
// needs its own Init.
WeaponTimelineLauncher::WeaponTimelineLauncher(const WeaponTimelineLauncher& other)
    : LauncherBase(other),
      Disabled(other.Disabled),
      signalReceiver(other.signalReceiver),
      timelineAssetName(other.timelineAssetName),
      isLoop(other.isLoop),
      playableDirector(other.playableDirector),
      binder(other.binder) {
    for (const auto& animation : other.additionalAnimations) {
        additionalAnimations.push_back(animation != nullptr ? animation->Clone() : nullptr);
    }
}

// The timer's callback and the receiver's event both point at this launcher, so both ties are cut
// here.
WeaponTimelineLauncher::~WeaponTimelineLauncher() {
    DropTimer();
    Reset();
}

void WeaponTimelineLauncher::Init(WeaponItem* /*weaponItem*/, const std::shared_ptr<WeaponConfig>& config) {
    weaponConfig = config;
    // Ends an earlier subscription, so that a second Init does not make OnReact run twice per
    // signal.
    Reset();
    if (WeaponTimelineSignalReceiver* receiver = signalReceiver.Get()) {
        receiver->OnReact.Add(this, &WeaponTimelineLauncher::OnReact);
        subscribed = receiver;
    }
}

void WeaponTimelineLauncher::Launch(bool /*isRevert*/) {
    isAnimating = true;
    std::shared_ptr<engine::TimelineAsset> timeline;
    if (weaponConfig != nullptr && weaponConfig->EffectsConfig() != nullptr) {
        timeline = weaponConfig->EffectsConfig()->Timelines[timelineAssetName].Get();
    }
    engine::PlayableDirector* director = playableDirector.Get();
    if (director != nullptr) {
        if (Utils::Timeline::PlayableDirectorBinder* bound = binder.Get()) {
            bound->BindPlayableAsset(timeline);
        } else {
            director->SetPlayableAsset(timeline);
        }
        director->SetExtrapolationMode(isLoop ? engine::DirectorWrapMode::Loop
                                              : engine::DirectorWrapMode::None);
        director->Play();
    }
    DropTimer();
    const float duration = timeline != nullptr ? static_cast<float>(timeline->Duration()) : 0.0f;
    // The last argument is true for a single run: a 2 s timeline completes once at 2 s, a looping
    // one at 2, 4, 6 s and so on.
    timer = Timer::Create(
        duration, [this] { Completed(); }, nullptr, !isLoop);
    for (const auto& animation : additionalAnimations) {
        if (animation != nullptr) {
            animation->StartAnimation();
        }
    }
}

void WeaponTimelineLauncher::Completed() {
    isAnimating = false;
    OnCompleted.Invoke();
}

void WeaponTimelineLauncher::Stop() {
    isAnimating = false;
    DropTimer();
    if (engine::PlayableDirector* director = playableDirector.Get()) {
        // The rewind has to be evaluated while the asset is still set, so that the state at time 0
        // is applied before the director stops and lets go of the timeline.
        director->SetTime(0.0);
        director->Evaluate();
        director->Stop();
        director->SetPlayableAsset(nullptr);
    }
    for (const auto& animation : additionalAnimations) {
        if (animation != nullptr) {
            animation->StopAnimation();
        }
    }
    Drop();
}

void WeaponTimelineLauncher::Reset() {
    if (WeaponTimelineSignalReceiver* receiver = subscribed.Get()) {
        receiver->OnReact.Remove(this, &WeaponTimelineLauncher::OnReact);
    }
    subscribed = nullptr;
}

void WeaponTimelineLauncher::OnReact(const std::string& name) {
    if (name == timelineAssetName) {
        OnStarted.Invoke();
    }
}

void WeaponTimelineLauncher::DropTimer() {
    if (timer != nullptr) {
        // The member is emptied before Drop, so a call that comes back here meanwhile finds no
        // timer.
        auto running = std::move(timer);
        timer = nullptr;
        running->Drop();
    }
}

void WeaponTimelineLauncher::ListRefs(engine::RefVisitor& refs) {
    refs(signalReceiver);
    refs(playableDirector);
    refs(binder);
    for (const auto& animation : additionalAnimations) {
        if (animation != nullptr) {
            animation->ListRefs(refs);
        }
    }
}

}  // namespace Game::Weapons::Timelines
