#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/IJointBreakListener2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Util/Timer.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"

namespace engine {
class Collision2D;
}
namespace Game::TobbleModule {
class Tobble;
}

namespace Game::Weapons::Typical {

// Makes a thrown or shot object cling with one fixed joint to the body it strikes fast and square
// enough. The joint holds unbreakable for a second, then breaks at `breakForce`/`breakTorque`; the
// item lets go when it breaks, when asked, or (on the character's layer) when the character is
// destroyed. With `captureTobble` a cling on the character counts once as a weapon holding it.
class WeaponClingingItem : public engine::ComponentT<WeaponClingingItem>,
                           public Common::Physics2D::ICollision2DEnter,
                           public engine::IJointBreakListener2D {
public:
    static constexpr const char* TobbleLayerName = "Tobble";
    static constexpr float UnbreakableTime = 1.0f;

    WeaponClingingItem() = default;
    // Settings are copied; the joint, the timers and the listeners are not.
    WeaponClingingItem(const WeaponClingingItem& other);

    engine::Ref<engine::Transform> clingAnchor;
    float minSpeedToCling = 10.0f;
    float directionThresholdToClingTobble = 0.5f;
    bool isClingOnTobblePartCenter = false;
    bool autoConfigureConnectedAnchor = false;
    float breakForce = 500.0f;
    float breakTorque = 500.0f;
    float frequency = 0.0f;
    float dampingRatio = 1.0f;
    bool isCooldownNeeded = false;
    int clingCooldown = 0;
    engine::Ref<engine::Collider2D> clingCollider;
    engine::Vector2 positionRandomRangeX{0.0f, 0.0f};
    engine::Vector2 positionRandomRangeY{0.0f, 0.0f};
    bool changeLayerOnClinging = false;
    int layerOnClinging = 0;
    bool captureTobble = false;

    bool IsLocal() const { return isLocal; }
    void IsLocal(bool value) { isLocal = value; }
    bool IsCooldownActive() const { return isCooldownActive; }
    bool Captured() const { return captured; }
    engine::FixedJoint2D* ClingJoint() const { return clingJoint.Get(); }

    engine::Event<const engine::Vector2&> ItemWasClungEvent;
    engine::Event<const engine::Collision2D&> ItemWasClungByCollisionEvent;
    engine::Event<> ItemWasUnClungEvent;
    engine::Event<> DeactivationEvent;
    engine::Event<> ActivationEvent;

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void Cling(const engine::Collision2D& collision);
    void UnCling();
    void UnclingWithForce(float force);
    void Deactivate();
    void CheckIfNotClingingOnTobbleAtSpawn();

    void OnJointBreak2D(engine::Joint2D& joint) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    using TimerPtr = std::shared_ptr<Basement::ZuvekFramework::AppEngine::Timer>;

    void StartCooldown();
    void LetGo(engine::Joint2D& joint);
    void ReleaseCapture();
    void OnCharacterDestroyed(TobbleModule::Tobble* character);
    static void DropTimer(TimerPtr& timer);

    bool isLocal = false;
    int defaultLayer = 0;
    bool isCooldownActive = false;
    engine::Ref<engine::FixedJoint2D> clingJoint;
    engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
    TimerPtr cooldownTimer;
    TimerPtr setJointTimer;
    TimerPtr deactivateTimer;
    int currentLayer = -1;
    bool captured = false;
    bool listening = false;
};

// Glues every body that touches it to its own body, one fixed joint per body.
class WeaponStickyItem : public engine::ComponentT<WeaponStickyItem>,
                         public Common::Physics2D::ICollision2DEnter,
                         public Common::Physics2D::ITrigger2DEnter {
public:
    WeaponStickyItem() = default;
    // Settings are copied; the joints are not.
    WeaponStickyItem(const WeaponStickyItem& other);

    engine::Ref<engine::Rigidbody2D> stickyRigidbody;
    float velocityDamping = 0.0f;
    float angularDamping = 0.0f;
    float breakForce = 500.0f;
    float breakTorque = 500.0f;
    float frequency = 0.0f;
    float dampingRatio = 1.0f;

    const std::vector<engine::Ref<engine::FixedJoint2D>>& Joints() const { return joints; }

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;
    void Stick(engine::Rigidbody2D* body);
    void Unstick();

    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    std::vector<engine::Ref<engine::FixedJoint2D>> joints;
};

}  // namespace Game::Weapons::Typical
