/*
 * Keeps the character in a looped shock until the effect is dropped or ended by aftershocks. Show
 * marks the uncut parts, calls StartEffect and starts the smoke and fire coroutines, each held in
 * its own future member. StartAftershock ends those two and runs a third coroutine that alternates
 * StartEffect and StopEffect and then drops the effect. The coroutines capture this, so both Drop
 * and the destructor cancel whichever are still held.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockContinuousEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Common/Sound/MixerController.h"
#include "game/Scripts/Common/Sound/SoundManager.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/CharacterEffectConfig.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/ITobbleFireSpread.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffectMark.h"

namespace Game::TobbleModule::TobbleEffect {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::AppEngine::WaitFuture;
using Basement::ZuvekFramework::Futures::IFuturePtr;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;

namespace {

void CancelFuture(IFuturePtr& future) {
    if (future) {
        // The member is emptied before Cancel runs, so code reached from the cancellation finds no
        // future there and cannot cancel it twice.
        auto running = std::move(future);
        running->Cancel();
    }
}

IFuturePtr Wait(float seconds) {
    return std::make_shared<WaitFuture>(seconds)->Run();
}

::Common::Sound::MixerController* Sfx() {
    auto sounds = GameServices::GameServicesHub::SoundManager();
    return sounds ? sounds->SfxMixerController() : nullptr;
}

}  // namespace

// The cast reads the base member config, which is already set, because config_ has been moved from
// by then. It gives null for a config of another kind: the shock still plays, but without smoke or
// fires, and aftershocks get zero delay and duration.
TobbleBodyElectroshockContinuousEffect::TobbleBodyElectroshockContinuousEffect(
    std::shared_ptr<Configs::CharacterEffectConfig> config_, Tobble* tobble_,
    Weapons::WeaponItem* weaponItem_, WeaponConfigPtr weaponConfig_)
    : TobbleBodyEffect(std::move(config_), tobble_),
      weaponItem(weaponItem_),
      weaponConfig(std::move(weaponConfig_)),
      electroshockConfig(
          std::dynamic_pointer_cast<Configs::CharacterElectroshockContinuousEffectConfig>(config)) {
    if (tobble != nullptr) {
        const auto& animations = tobble->ConfigsContainer().TobbleAnimationsConfig();
        shockTimeLine = animations ? animations->ElectroShockAnimation.Get() : nullptr;
    }
}

// Only the coroutines are ended here. The animation, the sound and the face are restored by
// StopEffect, which runs through Drop.
TobbleBodyElectroshockContinuousEffect::~TobbleBodyElectroshockContinuousEffect() {
    CancelFuture(waitForSmokeFuture);
    CancelFuture(aftershockFuture);
    CancelFuture(spawnFireFuture);
}

// A part without data counts as cut, so a caller that got false may use PartDataComponent without
// a null check, as SpawnFires does.
bool TobbleBodyElectroshockContinuousEffect::IsCut(Parts::TobbleSkeletonPart& part) {
    auto* data = part.PartDataComponent();
    return data == nullptr || data->GetGameObject().Layer() ==
                                  engine::LayerMask::NameToLayer(Parts::TobbleSkeletonPart::CutLayer);
}

// Replaces the base Show instead of extending it: no duration timer is armed, cut parts get no
// mark, and the marks are made without playing because StartEffect plays them together with the
// animation and the sound.
void TobbleBodyElectroshockContinuousEffect::Show() {
    if (isShowing) {
        return;
    }
    isShowing = true;
    Reuse();
    for (Parts::TobbleSkeletonPart* part : tobble->Skeleton()->Parts()) {
        if (!IsCut(*part)) {
            CreateEffectPart(*part, false);
        }
    }
    StartEffect();
    if (electroshockConfig == nullptr) {
        return;
    }
    if (electroshockConfig->needShowSmoke) {
        waitForSmokeFuture = FutureUtils::Coroutine([this]() -> FutureEnumerator {
            co_yield Wait(electroshockConfig->smokeDelay);
            // The marks are looked up after the wait, so one destroyed in the meantime is passed
            // over, as is a mark of another class.
            for (auto& mark : bodyMarks) {
                if (auto* shock = dynamic_cast<TobbleBodyElectroshockEffectMark*>(mark.Get())) {
                    shock->SetSmokeActive(true);
                }
            }
        });
        waitForSmokeFuture->Run();
    }
    spawnFireFuture = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        co_yield Wait(electroshockConfig->spawnFireDelay);
        // The loop has no end of its own; cancelling spawnFireFuture stops it. With a delay of 1 s
        // and an interval of 2 s, fires are lit at about 1, 3 and 5 s.
        while (true) {
            SpawnFires();
            co_yield Wait(electroshockConfig->spawnFireInterval);
        }
    });
    spawnFireFuture->Run();
}

void TobbleBodyElectroshockContinuousEffect::SpawnFires() {
    // A missing fire template is reported once by its reference; then nothing is lit.
    auto fire = electroshockConfig->fireSpreadTemplate.Get();
    if (!fire) {
        return;
    }
    for (TobbleBodyPartsEnum type : electroshockConfig->partsToStartFire) {
        Parts::TobbleSkeletonPart* part = tobble->Skeleton()->GetPart(type);
        // Checked again in every round, so a part cut off during the shock gets no further fires.
        if (part == nullptr || IsCut(*part)) {
            continue;
        }
        engine::Transform& target = part->PartDataComponent()->GetTransform();
        // The fire is placed at the part but not parented to it; it learns what to follow from
        // SetSpreadTargetTransform, which comes before Spread. No reference is kept, so StopEffect
        // and Drop do not remove fires already lit.
        engine::GameObject* made =
            engine::Object::Instantiate(fire.get(), target.Position(), engine::Quaternion::Identity());
        if (auto* spread = made->GetComponent<ITobbleFireSpread>()) {
            spread->SetSpreadTargetTransform(&target);
            spread->Initialize(weaponItem, weaponConfig);
            spread->Spread();
        }
    }
}

// Begins one shock, both for Show and for each aftershock. Marks are shown before they are played
// because a preceding StopEffect has left them hidden.
void TobbleBodyElectroshockContinuousEffect::StartEffect() {
    if (tobble->Face() != nullptr) {
        tobble->Face()->PauseAnimations();
    }
    tobble->PlayTimeline(shockTimeLine, true, true);
    for (auto& mark : bodyMarks) {
        if (TobbleBodyEffectMark* live = mark.Get()) {
            live->Show();
            live->PlayEffect();
        }
    }
    if (auto* sfx = Sfx()) {
        sfx->PlayLoopSound2D(ShockSound, 1.0f, false);
    }
}

// Ends one shock but keeps the marks, hidden, so that StartEffect can light them again. The
// aftershock future is left alone because its own coroutine calls this method between shocks.
void TobbleBodyElectroshockContinuousEffect::StopEffect() {
    // Cancelled first, so that the smoke coroutine cannot switch smoke on after it is turned off
    // below. Only Show starts these two, so aftershocks have neither smoke nor new fires.
    CancelFuture(waitForSmokeFuture);
    CancelFuture(spawnFireFuture);
    tobble->ForceState(FSM::TobbleStates::Idle);
    if (TobbleFace* face = tobble->Face()) {
        face->ResumeAnimations();
        Parts::TobbleSkeletonPart* body = tobble->Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
        const engine::Vector3 at = tobble->BodyPosition();
        face->PlayDamageReaction(::DamageTypes::Default, engine::Vector2(at.x, at.y),
                                 body != nullptr ? body->PartDataComponent() : nullptr, true);
    }
    for (auto& mark : bodyMarks) {
        if (TobbleBodyEffectMark* live = mark.Get()) {
            live->Hide();
        }
    }
    if (auto* sfx = Sfx()) {
        sfx->StopSound(ShockSound, false);
    }
    for (auto& mark : bodyMarks) {
        if (auto* shock = dynamic_cast<TobbleBodyElectroshockEffectMark*>(mark.Get())) {
            shock->SetSmokeActive(false);
        }
    }
}

// Each aftershock waits first and then shocks. With a count of 2, a delay of 1 s and a duration of
// 0.5 s, shocks start at about 1 and 2.5 s and the effect drops at about 3 s. A count of zero or
// less skips the loop and goes straight to the drop. A repeated call replaces the running
// sequence.
void TobbleBodyElectroshockContinuousEffect::StartAftershock(int count) {
    StopEffect();
    CancelFuture(aftershockFuture);
    auto future = FutureUtils::Coroutine([this, count]() -> FutureEnumerator {
        const float delay = electroshockConfig ? electroshockConfig->aftershockDelay : 0.0f;
        const float duration = electroshockConfig ? electroshockConfig->aftershockDuration : 0.0f;
        for (int shock = 0; shock < count; ++shock) {
            co_yield Wait(delay);
            StartEffect();
            co_yield Wait(duration);
            StopEffect();
        }
        // The drop cancels the aftershock future, which is this sequence: it ends here by itself.
        auto self = std::move(aftershockFuture);
        // The member is empty by now, so CancelFuture inside Drop passes over it, while self holds
        // the future until the body ends.
        Drop();
    });
    // Stored before Run, so that the coroutine finds itself in the member when it reaches its end.
    aftershockFuture = future;
    future->Run();
}

void TobbleBodyElectroshockContinuousEffect::Drop() {
    // A repeated Drop would otherwise force the character to Idle and play the damage reaction
    // once more.
    if (dropped() && !isShowing) {
        return;
    }
    CancelFuture(waitForSmokeFuture);
    CancelFuture(aftershockFuture);
    CancelFuture(spawnFireFuture);
    // Comes after the aftershock is cancelled, so no new shock can follow, and before the base
    // Drop, which destroys the marks this call hides.
    StopEffect();
    TobbleBodyEffect::Drop();
}

}  // namespace Game::TobbleModule::TobbleEffect
