/*
 * Plays a looping warning scene until the player taps the button, then an explosion that ends in
 * closing the popup. Create collects the timeline players and starts CalmCycle as a coroutine,
 * which alternates the calm timeline with a random troll one. A tap cancels that cycle, plays the
 * last timeline and sets a timer for its length. Drop stops the cycle and the timers before the
 * base class cleans up.
 */
#include "game/Scripts/Ui/Screens/WarningScreen/WarningPopup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Screens {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::Timer;
using UiManager::WindowType;

WarningPopup::WarningPopup(engine::GameObject* templateObject, engine::RectTransform* parent, WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type) {}

void WarningPopup::Create() {
    EffectGuiBehaviour::Create();
    playableDirectors.clear();
    for (const char* key : {CalmPlayableKey, Troll1PlayableKey, Troll2PlayableKey, ExplodePlayableKey}) {
        engine::PlayableDirector* director = nullptr;
        TryGetElementComponent(key, director);
        if (director == nullptr) {
            engine::Log::Warning(std::string("[WarningPopup] no timeline player ") + key);
        }
        // A missing player is still added as an empty entry, since the code addresses players by
        // position: 0 calm, 1 and 2 troll, 3 explode.
        playableDirectors.emplace_back(director);
    }
    Unwire();
    engine::Button* button = nullptr;
    if (TryGetElementComponent(NextStepButtonKey, button) && button != nullptr) {
        nextStepButton = engine::Ref<engine::Button>(button);
        nextStepListener = button->OnClick().AddListener([this] { OnNextStepButtonClicked(); });
    }
    engine::skeletal::SkeletonGraphic* finger = nullptr;
    if (TryGetElementComponent(FingerSkeletonKey, finger) && finger != nullptr) {
        fingerSkeleton = engine::Ref<engine::skeletal::SkeletonGraphic>(finger);
        if (auto* state = finger->GetAnimationState()) {
            state->SetAnimation(0, FingerWarningAnimationName, true);
        }
    }
    // Create may run again; without this two cycles would drive the same timelines.
    CancelCalmCycle();
    calmCycleFuture = FutureUtils::Coroutine([this]() { return CalmCycle(); })->Run();
}

// Gives the length in seconds for the caller to wait, or 0 for an index out of range or an empty
// entry.
float WarningPopup::PlayTimeline(std::size_t index) {
    if (index >= playableDirectors.size() || !playableDirectors[index]) {
        return 0.0f;
    }
    engine::PlayableDirector* director = playableDirectors[index].Get();
    director->Stop();
    director->Play();
    return static_cast<float>(director->Duration());
}

namespace {
// A step never waits less than a frame, so a cycle of empty timelines does not spin.
constexpr float MinStepSeconds = 1.0f / 60.0f;
}  // namespace

Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator WarningPopup::CalmCycle() {
    const int count = static_cast<int>(playableDirectors.size());
    // Has no exit of its own: it runs until CancelCalmCycle.
    while (true) {
        float duration = PlayTimeline(0);
        co_yield FutureUtils::Wait(std::max(duration, MinStepSeconds))->Run();
        // Uniform over the players between the first and the last (troll 1 or troll 2).
        const int troll = count > 2 ? engine::Random::Range(1, count - 1) : 0;
        duration = PlayTimeline(static_cast<std::size_t>(troll));
        co_yield FutureUtils::Wait(std::max(duration, MinStepSeconds))->Run();
    }
}

void WarningPopup::OnNextStepButtonClicked() {
    // Cancelled first, or the cycle's next step would start another timeline over the explosion.
    CancelCalmCycle();
    StartExplodeBehaviour();
}

void WarningPopup::StartExplodeBehaviour() {
    if (fingerSkeleton) {
        fingerSkeleton->GetGameObject().SetActive(false);
    }
    // The explosion is the last entry. If its player is missing the duration is 0 and the popup
    // closes without a scene.
    const float duration = PlayTimeline(playableDirectors.empty() ? 0 : playableDirectors.size() - 1);
    // Each tap starts its own timer; the first to fire closes the popup, the rest go with it.
    explodeTimers.push_back(Timer::Create(
        duration, Timer::Action([] { Popups::UiPopupServices::HidePopup(WindowType::WarningPopup); }), this,
        true));
}

void WarningPopup::Drop() {
    Unwire();
    playableDirectors.clear();
    CancelCalmCycle();
    for (const auto& timer : explodeTimers) {
        timer->Drop();
    }
    explodeTimers.clear();
    EffectGuiBehaviour::Drop();
}

void WarningPopup::CancelCalmCycle() {
    if (calmCycleFuture) {
        const auto running = calmCycleFuture;
        // The member is cleared before Cancel, so a nested call finds nothing to cancel, while the
        // local copy keeps the future alive.
        calmCycleFuture.reset();
        running->Cancel();
    }
}

void WarningPopup::Unwire() {
    if (nextStepButton) {
        nextStepButton->OnClick().RemoveListener(nextStepListener);
    }
    // Makes a repeated Unwire harmless, as when Drop follows Create's own call.
    nextStepButton = nullptr;
}

}  // namespace Ui::Screens
