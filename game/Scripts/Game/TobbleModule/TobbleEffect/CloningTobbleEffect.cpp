/*
 * Grows a tumor on a body place, bursts it and leaves a small clone behind. The effect counts
 * particle hits, and once enough have landed it picks a place and plays it; the place then runs
 * its own timed routine and spawns the clone halfway through. The place listens to its clone's
 * kill event to learn when the clone is gone. Stopping or resetting a place ends the animation but
 * does not remove a clone already spawned.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/CloningTobbleEffect.h"

#include <algorithm>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/base/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Utils/Common/Utils/CommonCoroutines.h"

namespace Game::TobbleModule::TobbleEffect {

// --- a place ----------------------------------------------------------------------------------------

void CloningTobblePartEffect::Awake() {
    TobblePartEffectEvents::Awake();
    tobble.BindCurrent();
}

void CloningTobblePartEffect::OnDestroy() {
    ForgetClone();
}

// Brings the place back to its resting look from any stage, so Play, Stop and Reset can all call
// it whether or not a routine is running.
void CloningTobblePartEffect::DefaultTumorState() {
    if (routine) {
        engine::Routines::Stop(routine);
        routine = {};
    }
    // The sprite fade is started on this object apart from the stored routine, so it has to be
    // stopped here too, or it would go on lowering the alpha restored below.
    engine::Routines::StopAll(this);
    if (engine::AudioSource* sound = tumorExplodedSound.Get()) {
        sound->Stop();
    }
    if (engine::ParticleSystem* fx = tumorExplodedFx.Get()) {
        fx->Stop();
    }
    if (engine::SpriteRenderer* renderer = tumor.Get()) {
        renderer->SetSprite(tumorNormalSprite);
        engine::Color color = renderer->GetColor();
        // A finished fade leaves the alpha at 0, and the tumor would be invisible in the next run.
        color.a = 1.0f;
        renderer->SetColor(color);
        renderer->GetGameObject().SetActive(false);
    }
}

void CloningTobblePartEffect::Play() {
    onPlay.Invoke();
    isAnimationPlaying = true;
    // Must come before the tumor is shown, because it hides the tumor; it also cancels an earlier
    // run that is still going.
    DefaultTumorState();
    if (engine::SpriteRenderer* renderer = tumor.Get()) {
        renderer->GetGameObject().SetActive(true);
    }
    if (IsActiveAndEnabled()) {
        routine = engine::Routines::Start(this, Grow());
    }
}

// With a delay of 2 seconds and a fade of 1, the burst and the clone come at 2 and the animation
// ends at 3. Stopping the routine during the delay means no clone appears.
engine::Routine CloningTobblePartEffect::Grow() {
    co_await engine::WaitForSeconds(tumorExplodeDelay);
    if (engine::AudioSource* sound = tumorExplodedSound.Get()) {
        sound->Play();
    }
    if (engine::ParticleSystem* fx = tumorExplodedFx.Get()) {
        fx->Play();
    }
    if (engine::SpriteRenderer* renderer = tumor.Get()) {
        renderer->SetSprite(tumorExplodedSprite);
        ::CommonCoroutines::StartFadeSprite(this, renderer, 0.0f, tumorFadeoutDuration);
    }
    SpawnClone();
    co_await engine::WaitForSeconds(tumorFadeoutDuration);
    // Clearing the handle keeps a later DefaultTumorState from stopping a routine that has already
    // ended.
    routine = {};
    isAnimationPlaying = false;
}

void CloningTobblePartEffect::SpawnClone() {
    auto original = smallTobbleCloneTemplate.Get();
    if (!original) {
        return;
    }
    // The event is left before the old clone is destroyed, so its kill handler cannot clear the
    // state of the new one. The local pointer is needed because ForgetClone empties the reference.
    if (Components::TobbleClone* previous = smallTobbleClone.Get()) {
        ForgetClone();
        engine::Object::Destroy(&previous->GetGameObject());
    }
    // Without a spawn point the clone appears at the place itself.
    const engine::Vector3 at =
        smallTobbleCloneSpawnPoint ? smallTobbleCloneSpawnPoint->Position() : GetTransform().Position();
    engine::GameObject* made =
        engine::Object::Instantiate(original.get(), at, engine::Quaternion::Identity());
    auto* clone = made->GetComponent<Components::TobbleClone>();
    if (clone == nullptr) {
        return;
    }
    clone->Initialize(tobble.Get());
    clone->OnKill.Add(this, &CloningTobblePartEffect::OnCloneKilled);
    smallTobbleClone = clone;
    isCloneSpawned = true;
}

// The clone outlives its place (a knock-out destroys the character, not the clones): the place
// leaves the clone's event when either goes.
void CloningTobblePartEffect::ForgetClone() {
    if (Components::TobbleClone* clone = smallTobbleClone.Get()) {
        clone->OnKill.Remove(this, &CloningTobblePartEffect::OnCloneKilled);
    }
    smallTobbleClone = nullptr;
}

// Only a kill clears isCloneSpawned; ForgetClone alone leaves it set.
void CloningTobblePartEffect::OnCloneKilled() {
    ForgetClone();
    isCloneSpawned = false;
}

void CloningTobblePartEffect::Stop() {
    onStop.Invoke();
    isAnimationPlaying = false;
    DefaultTumorState();
}

void CloningTobblePartEffect::Reset() {
    onReset.Invoke();
    isAnimationPlaying = false;
    DefaultTumorState();
}

// --- the effect -------------------------------------------------------------------------------------

bool CloningTobbleEffect::HasFreeEffects() const {
    return std::any_of(PartEffects.begin(), PartEffects.end(),
                       [](const engine::Ref<TobblePartEffectEvents>& entry) {
                           const auto* place = dynamic_cast<const CloningTobblePartEffect*>(entry.Get());
                           return place != nullptr && place->IsAvailable();
                       });
}

// The activating hit comes after the counted ones: with hitsToActivateTumor at 3, three hits
// return false and the fourth returns true and starts again from 0.
bool CloningTobbleEffect::CountHit() {
    if (currentParticleHits < hitsToActivateTumor) {
        ++currentParticleHits;
        return false;
    }
    currentParticleHits = 0;
    return true;
}

CloningTobblePartEffect* CloningTobbleEffect::RandomFreePlace() const {
    std::vector<CloningTobblePartEffect*> free;
    for (const auto& entry : PartEffects) {
        if (auto* place = dynamic_cast<CloningTobblePartEffect*>(entry.Get());
            place != nullptr && place->IsAvailable()) {
            free.push_back(place);
        }
    }
    if (free.empty()) {
        return nullptr;
    }
    // Free places beyond the first MaxTobbleClones in list order are left out of the draw.
    const int count = std::min(static_cast<int>(free.size()), MaxTobbleClones);
    return free[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

void CloningTobbleEffect::Play(float addTime) {
    if (!CountHit()) {
        return;
    }
    // The free place is checked first so that PlayInternal is not called when there is nowhere to
    // grow. The hit count has already gone back to 0 by then, so a refused activation costs a full
    // new round of hits.
    if (!HasFreeEffects() || !PlayInternal(addTime) || (activated && !paused)) {
        return;
    }
    CloningTobblePartEffect* place = RandomFreePlace();
    if (place == nullptr) {
        return;
    }
    activated = true;
    paused = false;
    place->Play();
    OnPlay.Invoke();
}

void CloningTobbleEffect::Play(Parts::TobbleSkeletonPart* part, float addTime) {
    // When AddTimeDirect accepts the hit, the call ends there and the hit is not counted towards a
    // new tumor.
    if (AddTimeDirect(part, addTime) || !CountHit()) {
        return;
    }
    if (!HasFreeEffects() || !PlayInternal(addTime)) {
        return;
    }
    // With All, a random free place is used whichever part was hit; otherwise the entry belonging
    // to the hit part plays.
    if (PartsEffectActivationType == PartsEffectActivationTypes::All) {
        if (CloningTobblePartEffect* place = RandomFreePlace()) {
            place->Play();
        }
    } else if (TobblePartEffectEvents* entry = FindPart(part)) {
        entry->Play();
    }
    ActivateFromPart();
}

}  // namespace Game::TobbleModule::TobbleEffect
