/*
 * Runs a timed effect over a set of part entries: play requests that pass the lock check raise or
 * extend remainTime as TimeAddType says, the update counts it down, and reaching zero stops the
 * entries. The activated flag gates updating, stopping and pausing, while paused lets a later Play
 * or reset resume. OnEnable and OnDisable pair the updater, reset and trash bin subscriptions, and
 * Awake binds the character before them.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"

#include <algorithm>

#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffectEvents.h"

namespace Game::TobbleModule::TobbleEffect {

using ::Common::UpdaterSystem::Updater;

void TobbleBinding::BindCurrent() {
    if (IsBound()) {
        return;
    }
    if (auto characters = GameServices::GameServicesHub::CharacterService()) {
        Bind(characters->Tobble());
    }
}

bool TobbleEffect::IsLocked() const {
    return std::any_of(Lockers.begin(), Lockers.end(), [](const engine::Ref<TobbleEffect>& locker) {
        // A paused locker still counts, because Pause leaves activated set.
        return locker.Get() != nullptr && locker->IsActivated();
    });
}

bool TobbleEffect::PlayInternal(float addTime) {
    if (IsLocked()) {
        return false;
    }
    const float t = std::min(addTime, MaxEffectDuration);
    switch (TimeAddType) {
        case TimeAddTypes::Reset:
            // Takes the longer time instead of the sum: 3 left and 5 asked gives 5, 7 left and 5
            // asked stays 7.
            remainTime = remainTime < t ? t : std::min(remainTime, MaxEffectDuration);
            break;
        case TimeAddTypes::Add:
            // With the default cap of 10, 7 left plus 5 gives 10.
            remainTime = std::min(remainTime + t, MaxEffectDuration);
            break;
        case TimeAddTypes::DirectToPart:
            break;
    }
    return true;
}

TobblePartEffectEvents* TobbleEffect::FindPart(const Parts::TobbleSkeletonPart* part) const {
    for (const auto& entry : PartEffects) {
        if (entry.Get() != nullptr && part != nullptr && entry->BodyPart() == part) {
            return entry.Get();
        }
    }
    return nullptr;
}

void TobbleEffect::Play(float addTime) {
    if (!PlayInternal(addTime)) {
        return;
    }
    // A running effect only has its time changed; a paused one goes on and plays its parts again.
    if (activated && !paused) {
        return;
    }
    activated = true;
    paused = false;
    for (const auto& entry : PartEffects) {
        if (TobblePartEffectEvents* live = entry.Get()) {
            live->Play();
        }
    }
    OnPlay.Invoke();
}

bool TobbleEffect::AddTimeDirect(const Parts::TobbleSkeletonPart* part, float addTime) {
    if (TimeAddType != TimeAddTypes::DirectToPart) {
        return false;
    }
    if (TobblePartEffectEvents* entry = FindPart(part)) {
        entry->AddTime(addTime);
    }
    // True even if no entry matches, so the caller ends there instead of using the shared timer.
    return true;
}

void TobbleEffect::ActivateFromPart() {
    if (activated) {
        return;
    }
    activated = true;
    for (const auto& other : EffectsToStop) {
        if (TobbleEffect* live = other.Get()) {
            live->Stop();
        }
    }
    OnPlay.Invoke();
}

void TobbleEffect::Play(Parts::TobbleSkeletonPart* part, float addTime) {
    // The order matters: under DirectToPart the part gets its time before any lock is checked.
    if (AddTimeDirect(part, addTime) || !PlayInternal(addTime)) {
        return;
    }
    if (PartsEffectActivationType == PartsEffectActivationTypes::All) {
        for (const auto& entry : PartEffects) {
            if (TobblePartEffectEvents* live = entry.Get()) {
                live->Play();
            }
        }
    } else if (TobblePartEffectEvents* entry = FindPart(part)) {
        // Runs also while the effect is active, so further parts can join one by one.
        entry->Play();
    }
    ActivateFromPart();
}

void TobbleEffect::CustomUpdate(float deltaTime) {
    if (!activated) {
        return;
    }
    remainTime -= deltaTime;
    if (remainTime <= 0.0f) {
        Stop();
    }
}

void TobbleEffect::Stop() {
    if (!activated) {
        return;
    }
    // Cleared before the callbacks, so a Stop called from one of them returns at once.
    activated = false;
    remainTime = 0.0f;
    for (const auto& entry : PartEffects) {
        if (TobblePartEffectEvents* live = entry.Get()) {
            live->Stop();
        }
    }
    OnStop.Invoke();
}

void TobbleEffect::Pause() {
    if (!activated) {
        return;
    }
    // activated and remainTime stay, which lets OnTobbleReset resume the effect; the parts
    // themselves are reset.
    paused = true;
    for (const auto& entry : PartEffects) {
        if (TobblePartEffectEvents* live = entry.Get()) {
            live->Reset();
        }
    }
    OnReset.Invoke();
}

void TobbleEffect::OnTrashBinActivated(const std::any&) {
    Pause();
}

void TobbleEffect::OnTobbleReset(bool isRespawn) {
    if (ResetType == ResetTypes::TrashBin && isRespawn) {
        return;
    }
    // Play(0) adds no time and continues with what is left. The other combinations fall through to
    // a full reset, including both kinds of reset under Any and a respawn under Respawn.
    if (ResetType == ResetTypes::Respawn && !isRespawn && paused) {
        Play(0.0f);
        return;
    }
    activated = false;
    remainTime = 0.0f;
    for (const auto& entry : PartEffects) {
        if (TobblePartEffectEvents* live = entry.Get()) {
            live->Reset();
        }
    }
    OnReset.Invoke();
}

void TobbleEffect::Awake() {
    tobble.BindCurrent();
}

void TobbleEffect::OnEnable() {
    if (ResetType == ResetTypes::Respawn) {
        Basement::GEvent::Attach(::Common::Events::CommonEvents::trashBinApplied,
                                 Basement::GEvent::Handler(this, &TobbleEffect::OnTrashBinActivated));
        // Remembers the attachment itself, because ResetType is public and may differ by the time
        // OnDisable runs.
        trashBinAttached = true;
    }
    tobble.SubscribeReset(engine::Event<bool>::Handler(this, &TobbleEffect::OnTobbleReset));
    Updater::Instance().Register(this);
}

void TobbleEffect::OnDisable() {
    Updater::Instance().Unregister(this);
    if (trashBinAttached) {
        Basement::GEvent::Detach(::Common::Events::CommonEvents::trashBinApplied,
                                 Basement::GEvent::Handler(this, &TobbleEffect::OnTrashBinActivated));
        trashBinAttached = false;
    }
    tobble.UnsubscribeReset();
}

}  // namespace Game::TobbleModule::TobbleEffect
