/*
 * Plays a fixed number of short shocks and then drops itself. Show begins the first shock through
 * the base class, which makes and plays the marks; the coroutine then hides and shows those marks
 * between waits and triggers the later shocks. shockFuture holds that coroutine, and Drop or the
 * destructor cancels it to end the run early.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffect.h"

#include "engine/async/Tweens.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Common/Camera/ICameraShake.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleEffect {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::WaitFuture;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

namespace {

// Without a character service the character counts as not killed, so the face still reacts.
bool CharacterKilled() {
    auto characters = GameServices::GameServicesHub::CharacterService();
    return characters != nullptr && characters->IsKilled();
}

}  // namespace

TobbleBodyElectroshockEffect::~TobbleBodyElectroshockEffect() {
    // The coroutine captures this and must not resume once the effect is gone.
    if (shockFuture) {
        shockFuture->Cancel();
    }
}

void TobbleBodyElectroshockEffect::Show() {
    TobbleBodyEffect::Show();
    FaceReaction();
    auto future = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        if (auto arenas = GameServices::GameServicesHub::ArenasService()) {
            camShake = arenas->CreateCameraShake();
        }
        if (camShake) {
            camShake->ShakeOnce(0.5f, 0.5f, 100.0f);
        }
        co_yield std::make_shared<WaitFuture>(OneShockDuration)->Run();
        HideMarks();
        co_yield std::make_shared<WaitFuture>(DelayBetweenShocks)->Run();
        // Starts from 1 because Show has already begun the first shock. With the header's values
        // the marks go dark at 0.6 s, light up at 1.2 s, go dark at 1.8 s, and the drop comes at
        // 2.4 s.
        for (int shock = 1; shock < ShockCount; ++shock) {
            FaceReaction();
            ShowMarks();
            PlayShockTimeline();
            co_yield std::make_shared<WaitFuture>(OneShockDuration)->Run();
            HideMarks();
            co_yield std::make_shared<WaitFuture>(DelayBetweenShocks)->Run();
        }
        // The drop cancels the shock future, which is this sequence: it ends here by itself.
        auto self = std::move(shockFuture);
        Drop();
    });
    // Set before Run, since the end of the coroutine moves itself out of this member.
    shockFuture = future;
    future->Run();
    PlayShockTimeline();
}

// Does nothing for a killed character or one without a face. A missing head gives a zero position
// and a missing body a null part, and the reaction is still played.
void TobbleBodyElectroshockEffect::FaceReaction() {
    if (CharacterKilled() || tobble == nullptr || tobble->Face() == nullptr) {
        return;
    }
    Parts::TobbleSkeletonPart* head = tobble->Skeleton()->GetPart(TobbleBodyPartsEnum::Head);
    Parts::TobbleSkeletonPart* body = tobble->Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
    tobble->Face()->ResetPhraseIdleTime();
    tobble->Face()->PlayDamageReaction(::DamageTypes::Default,
                                       head != nullptr ? head->Position() : engine::Vector2{},
                                       body != nullptr ? body->PartDataComponent() : nullptr, false);
}

void TobbleBodyElectroshockEffect::PlayShockTimeline() {
    if (tobble == nullptr) {
        return;
    }
    const auto& animations = tobble->ConfigsContainer().TobbleAnimationsConfig();
    shockTimeLine = animations ? animations->ElectroShockAnimation.Get() : nullptr;
    tobble->PlayTimeline(shockTimeLine, true, false);
    // Without a timeline the delay is zero, so the return to Idle is still scheduled.
    const float duration = shockTimeLine ? static_cast<float>(shockTimeLine->Duration()) : 0.0f;
    // Back to Idle after the animation, whatever happened meanwhile, unless the character is gone.
    Tobble* owner = tobble;
    // The delayed call can outlive this effect, so it captures the character and its token rather
    // than this. The token is tested before owner is touched, because the pointer alone does not
    // tell whether the character still exists.
    std::weak_ptr<bool> token = tobble->AliveToken();
    engine::Tweens::DelayedCall(
        duration,
        [owner, token] {
            const auto live = token.lock();
            if (live && *live && !owner->dropped()) {
                owner->ForceState(FSM::TobbleStates::Idle);
            }
        },
        true);
}

void TobbleBodyElectroshockEffect::ShowMarks() {
    for (auto& mark : bodyMarks) {
        if (TobbleBodyEffectMark* live = mark.Get()) {
            live->Show();
            live->PlayEffect();
        }
    }
}

// The marks stay in bodyMarks, only hidden, so the next shock can reuse them through ShowMarks.
void TobbleBodyElectroshockEffect::HideMarks() {
    for (auto& mark : bodyMarks) {
        if (TobbleBodyEffectMark* live = mark.Get()) {
            live->Hide();
        }
    }
}

void TobbleBodyElectroshockEffect::Drop() {
    if (camShake) {
        camShake->Drop();
        camShake.reset();
    }
    // Empty when Drop is called from the end of the coroutine, which has taken the future out;
    // otherwise the run is cut short here, before the base class destroys the marks it works on.
    if (shockFuture) {
        auto future = std::move(shockFuture);
        future->Cancel();
    }
    TobbleBodyEffect::Drop();
}

}  // namespace Game::TobbleModule::TobbleEffect
