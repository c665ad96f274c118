#pragma once

#include <limits>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Event.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/ITrigger2DEnter.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponConfig;
}
namespace Game::TobbleModule {
class Tobble;
}
namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::TobbleManipulation {

// Pins six parts of the character to six transforms of a weapon: the character lies forced while
// each part is led over `holdLerpDuaration` seconds from where it was to its pin, then follows the
// pin on every physics step until the hold is released. Destroying a holding component stops its
// pins and lets the character out of its forced lay.
class WeaponTobbleHold : public engine::ComponentT<WeaponTobbleHold>,
                         public Common::Physics2D::ICollision2DEnter,
                         public Common::Physics2D::ITrigger2DEnter {
public:
    using WeaponConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;

    WeaponTobbleHold() = default;
    // Settings are copied; the hold, its pins and the listeners are not.
    WeaponTobbleHold(const WeaponTobbleHold& other);

    engine::Ref<engine::Transform> bodyJoint;
    engine::Ref<engine::Transform> headJoint;
    engine::Ref<engine::Transform> leftArmJoint;
    engine::Ref<engine::Transform> rightArmJoint;
    engine::Ref<engine::Transform> leftLegJoint;
    engine::Ref<engine::Transform> rightLegJoint;
    float holdLerpDuaration = 0.3f;
    bool useTransformsRotation = false;
    float acceleration = 30000.0f;
    float frequency = 30.0f;
    float damping = 1.0f;
    bool releaseDeadTobble = true;
    bool disableTobbleDrag = false;
    float jointsBreakForce = std::numeric_limits<float>::infinity();

    engine::Event<> OnHold;
    engine::Event<> OnReleased;

    bool IsHold() const { return isHold; }

    virtual void Hold();
    virtual void Release();
    virtual void HoldAtCurrenPoint();
    void StopAllPins();
    void SetDisableTobbleDrag(bool value);
    void TobbleWasKnockedDown(const std::string& weaponId, const std::shared_ptr<WeaponConfig>& weaponConfig);

    void CollisionEnter2D(const engine::Collision2D& collision) override;
    void TriggerEnter2D(engine::Collider2D& other, engine::Collider2D* thisCollider) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ListRefs(engine::RefVisitor& refs) override;

private:
    engine::Routine Pin(TobbleModule::TobbleBodyPartsEnum partType, engine::Ref<engine::Transform> pin);
    void StopPins(TobbleModule::Tobble& character);

    bool isHold = false;
    bool listening = false;
    // The parts whose pin a routine of this hold started and has not stopped yet.
    std::vector<TobbleModule::TobbleBodyPartsEnum> pinned;
};

}  // namespace Game::Weapons::TobbleManipulation
