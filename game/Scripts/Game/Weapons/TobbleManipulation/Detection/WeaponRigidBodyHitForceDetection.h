#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/BoundEvent.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/UpdaterSystem/IFixedUpdatable.h"

namespace Game::Weapons::TobbleManipulation {

// The speed of a body as its collision begins: the body's current velocity, or the one saved on the
// last physics step (taken on the first frame and kept by the Updater's fixed pass while enabled).
class HitSpeedReader : public Common::UpdaterSystem::IFixedUpdatable {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    bool shouldUsePreviousFrameVelocity = false;
    engine::Vector2 savedVelocity;

    void CustomFixedUpdate(float fixedDeltaTime) override;

protected:
    HitSpeedReader() = default;
    HitSpeedReader(const HitSpeedReader& other)
        : rigidbody2D(other.rigidbody2D),
          shouldUsePreviousFrameVelocity(other.shouldUsePreviousFrameVelocity) {}
    // The body of the object when none is set, and its velocity saved.
    void TakeBody(engine::Component& owner);
    float HitSpeed() const;
    void Save();
};

// Raises hitEvent when its body hits something on a layer of the mask strictly faster than
// threshold.
class WeaponRigidBodyHitForceDetection final : public engine::ComponentT<WeaponRigidBodyHitForceDetection>,
                                               public engine::IContactListener2D,
                                               public HitSpeedReader {
public:
    float threshold = 0.0f;
    engine::LayerMask mask;
    engine::BoundEvent<> hitEvent;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;
};

// A hit sound whose volume follows the hit speed: 0 at minHitForce and below, MaxSoundVolume at
// maxHitForce and above (0 for every hit when the two are equal), on hits of the mask's layers, with
// an optional cool-down of game time between sounds.
class WeaponSoundByHitForce final : public engine::ComponentT<WeaponSoundByHitForce>,
                                    public engine::IContactListener2D,
                                    public HitSpeedReader {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float MaxSoundVolume = 1.0f;
    bool isAudioCooldownNeeded = false;
    float audioCooldown = 0.0f;
    float minHitForce = 0.0f;
    float maxHitForce = 0.0f;
    engine::LayerMask mask;
    bool isCooldownActive = false;

    void SetAudioSource(engine::AudioSource* source) { audioSource = source; }
    // The volume factor of a hit at that speed, 0..1.
    static float VolumeFactor(float speed, float minHitForce, float maxHitForce);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void ListRefs(engine::RefVisitor& refs) override;

private:
    double cooldownEnd = 0.0;
};

// A contact listener of weapon templates that looks up the touched character part and starts
// nothing on it.
class WeaponTobbleEffectFromContact final : public engine::ComponentT<WeaponTobbleEffectFromContact>,
                                            public engine::IContactListener2D {
public:
    std::string EffectName;
    float EffectAddTime = 0.0f;
    float MoneyForEffectApplying = 0.0f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Game::Weapons::TobbleManipulation
