/*
 * Turns an inflation value between 0 and 1 into physical size, gravity and voice pitch. Registered
 * sources drive the value up in Update; without them a delay runs out and the value falls, and
 * Apply passes the result to the part, the character and the mixer. Damage only reads the value to
 * decide whether the blow-up event fires. Separately, an explosion routine can drive a part along
 * a timed curve. A part's Awake must run before its first inflation, because it records the sizes
 * that are scaled.
 */
#include "game/Scripts/Game/TobbleModule/Helium/TobbleHeliumController.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"

namespace Game::TobbleModule::Helium {

// --- part inflation ------------------------------------------------------------------------------------

void TobblePartInflate::Awake() {
    tobble.BindCurrent();
    if (!PartCollider) {
        PartCollider = GetGameObject().GetComponent<engine::CircleCollider2D>();
    }
    // The waking radius is the fixed base for later scaling, so repeated calls to SetInflate do
    // not compound.
    initialRadius = PartCollider ? PartCollider->Radius() : 0.0f;
    anchors.clear();
    // An empty joint still gets an entry, which keeps both lists on the same index.
    for (const auto& joint : SpringJointsForScale) {
        anchors.push_back(joint ? Anchors{joint->Anchor(), joint->ConnectedAnchor()} : Anchors{});
    }
}

void TobblePartInflate::Start() {
    tobble.SubscribeReset(engine::Event<bool>::Handler(this, &TobblePartInflate::OnReset));
}

void TobblePartInflate::OnDestroy() {
    tobble.UnsubscribeReset();
}

void TobblePartInflate::OnReset(bool) {
    SetInflate(0.0f);
}

void TobblePartInflate::SetInflate(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // With TargetScale 1.5 and v 0.5 the factor is 1.25, so a waking radius of 2 becomes 2.5.
    const float c = 1.0f + v * (TargetScale - 1.0f);
    if (engine::CircleCollider2D* collider = PartCollider.Get()) {
        collider->SetRadius(c * initialRadius);
    }
    // The second bound prevents reading past the recorded anchors if joints were added after
    // Awake.
    for (std::size_t i = 0; i < SpringJointsForScale.size() && i < anchors.size(); ++i) {
        if (engine::SpringJoint2D* joint = SpringJointsForScale[i].Get()) {
            joint->SetAnchor(anchors[i].Anchor * c);
            joint->SetConnectedAnchor(anchors[i].ConnectedAnchor * c);
        }
    }
    // Unlike the collider, the sprite has no recorded base: its scale is overwritten, and
    // deflation leaves it at 1.
    if (engine::Transform* sprite = SpriteTransform.Get()) {
        sprite->SetLocalScale(engine::Vector3(1.0f + (TargetSpriteScale.x - 1.0f) * v,
                                              1.0f + (TargetSpriteScale.y - 1.0f) * v, 1.0f));
    }
}

// --- helium controller ----------------------------------------------------------------------------------

void TobbleHeliumController::Awake() {
    tobble.BindCurrent();
    blowDownTimer = blowDownDelay;
    // A duration of 0 or less inflates or deflates in one frame.
    if (inflateUpDuration <= 0.0f || inflateDownDuration <= 0.0f) {
        engine::Log::Error(
            "[TobbleHeliumController] inflate durations must be above 0; they act in one frame");
    }
}

std::shared_ptr<engine::AudioMixerGroup> TobbleHeliumController::VoiceGroup() const {
    Tobble* character = tobble.Get();
    return character != nullptr && character->Face() != nullptr ? character->Face()->VoiceGroup() : nullptr;
}

std::string TobbleHeliumController::PitchParameter() const {
    const auto group = VoiceGroup();
    return group ? group->Name() + "Pitch" : std::string();
}

void TobbleHeliumController::AddControllerToProcess(engine::Object* source) {
    // Duplicates are dropped, so one removal ends a source's effect however often it was added.
    if (source != nullptr && std::find(processingControllers.begin(), processingControllers.end(), source) ==
                                 processingControllers.end()) {
        processingControllers.push_back(source);
    }
}

void TobbleHeliumController::RemoveProcessingController(engine::Object* source) {
    processingControllers.erase(
        std::remove(processingControllers.begin(), processingControllers.end(), source),
        processingControllers.end());
}

void TobbleHeliumController::Update() {
    Tobble* character = tobble.Get();
    if (character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    Parts::TobbleSkeletonPart* part = character->Skeleton()->GetPart(skeletonPartType);
    // Leaving here also stops the blow-down delay, so the countdown resumes where it stood once
    // the part is released.
    if (part != nullptr && part->Compressed) {
        return;
    }
    const float delta = engine::Time::DeltaTime();
    if (!processingControllers.empty()) {
        // With a duration of 2 and a frame of 0.1 seconds, inflation grows by 0.05.
        inflate =
            inflateUpDuration > 0.0f ? std::clamp(inflate + delta / inflateUpDuration, 0.0f, 1.0f) : 1.0f;
        // Refilled on each inflating frame, so the delay counts from the moment the last source
        // leaves.
        blowDownTimer = blowDownDelay;
        settled = false;
        Apply();
    } else if (blowDownTimer <= 0.0f) {
        if (settled) {
            return;
        }
        inflate =
            inflateDownDuration > 0.0f ? std::clamp(inflate - delta / inflateDownDuration, 0.0f, 1.0f) : 0.0f;
        Apply();
        // Set after Apply, so the values for zero inflation are written once before the updates go
        // quiet.
        settled = inflate <= 0.0f;
    } else {
        blowDownTimer -= delta;
    }
}

void TobbleHeliumController::Apply() {
    Tobble* character = tobble.Get();
    const float g = inflateGravityCurve.Evaluate(inflate);
    if (TobblePartInflate* part = partInflate.Get()) {
        part->SetInflate(inflate);
    }
    if (character != nullptr) {
        // The curve gives the share of gravity taken away: 0.25 leaves a scale of 0.75, and a
        // value above 1 turns gravity upwards.
        character->SetGravityScale(1.0f - g);
    }
    if (const auto group = VoiceGroup()) {
        if (const auto mixer = group->GetAudioMixer()) {
            // With a maximum of 1.5, half inflation gives a pitch of 1.25.
            mixer->SetFloat(group->Name() + "Pitch",
                            1.0f + std::clamp(inflate, 0.0f, 1.0f) * (maxTobblePitchValue - 1.0f));
        }
    }
}

bool TobbleHeliumController::CanBeBlownUp(DamageReceiver::IDamageSource*,
                                          const WeaponConfigPtr& weaponConfig) const {
    // Inflation equal to the cutoff qualifies; with the default of 1, only full inflation does.
    if (inflate < blowUpOnDamageCutoff || !weaponConfig || !weaponConfig->DamageConfig()) {
        return false;
    }
    const ::DamageTypes type = weaponConfig->DamageConfig()->DamageType();
    return std::find(weaponTypesForBlowUp.begin(), weaponTypesForBlowUp.end(), type) !=
           weaponTypesForBlowUp.end();
}

bool TobbleHeliumController::TryToBlowUp(DamageReceiver::IDamageSource* damageSource,
                                         const WeaponConfigPtr& weaponConfig) {
    const bool blown = CanBeBlownUp(damageSource, weaponConfig);
    if (blown) {
        // Inflation is left as it is, so another hit that qualifies raises the event again.
        OnBlowUpActivate.Invoke();
    }
    return blown;
}

// --- explosion inflation --------------------------------------------------------------------------------

void TobblePartExplosionInflate::Explode(const engine::GameObject* explosionTemplate) {
    if (IsActiveAndEnabled()) {
        engine::Routines::Start(this, Run(explosionTemplate));
    }
}

engine::Routine TobblePartExplosionInflate::Run(const engine::GameObject* explosionTemplate) {
    co_await engine::WaitForSeconds(ExplosionDelay);
    // The visual comes after the delay but before the first curve step, and appears even without a
    // part or a usable curve.
    if (explosionTemplate != nullptr && FxTransform) {
        engine::Object::Instantiate(explosionTemplate, FxTransform.Get(), false);
    }
    if (!PartInflate || InflateCurve.Length() < 2) {
        co_return;
    }
    const float duration = InflateCurve.MaxKeyTime();
    for (float t = 0.0f; t < duration; t += engine::Time::DeltaTime()) {
        // Read again on each frame, since the part may be destroyed while the routine waits.
        if (TobblePartInflate* part = PartInflate.Get()) {
            part->SetInflate(InflateCurve.Evaluate(t));
        }
        co_await engine::WaitForNextFrame{};
    }
}

}  // namespace Game::TobbleModule::Helium
