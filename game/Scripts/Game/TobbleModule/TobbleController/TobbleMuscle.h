#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleMuscleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobblePuppetConfig.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsFlags.h"

namespace Game::TobbleModule {

class TobblePuppet;

// One muscle of the active ragdoll: pins its part toward the animated bone, turns it toward the
// bone's local rotation and maps the bone back onto the part, each by its weights times the puppet's.
class TobbleMuscle : public Basement::ZuvekFramework::AppEngine::LoopBehaviour {
public:
    TobbleMuscle(TobblePuppet* puppet, TobbleBodyPartsFlags muscleType,
                 std::shared_ptr<Configs::TobblePuppetConfig> config,
                 Components::TobbleMuscleDataComponent muscleData);

    float PinWeight = 0.0f;
    float MapWeight = 0.0f;
    float MuscleWeight = 0.0f;

    TobbleBodyPartsFlags MuscleType() const { return muscleType; }
    engine::Transform* Transform() const { return muscleData.Origin.Get(); }
    engine::Transform* Target() const { return muscleData.Target.Get(); }
    engine::HingeJoint2D* BoneJoint() const { return muscleData.BoneJoint.Get(); }
    engine::Rigidbody2D* Rigidbody() const { return rigidBody.Get(); }
    engine::Transform* ConnectedBodyTarget() const { return connectedBodyTarget.Get(); }
    bool MapsPosition() const { return mapPosition; }
    bool UsedLimits() const { return usedLimits; }
    const engine::Vector3& TargetPosition() const { return targetPosition; }
    const engine::Vector2& TargetVelocity() const { return targetVelocity; }

    void Initialize(TobbleMuscle* connectedMuscle);
    void ReadTarget();
    void ReadBone();
    void MapMuscle();
    void PinMuscle(float deltaTime);
    void RotateMuscle(float deltaTime);
    void ActivateStabilizationForce(float stabilizeDuration, bool activate);

    // The velocity pinning gives a body at p moving at v toward a target at pStar moving at vStar.
    static engine::Vector2 PinnedVelocity(const engine::Vector2& v, const engine::Vector2& p,
                                          const engine::Vector2& pStar, const engine::Vector2& vStar,
                                          float weight, float deltaTime);
    // The rotation error in degrees, folded to -180..180 (above 180 less 360), as the drive uses it.
    static float DriveAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

private:
    void FixedStep();

    TobblePuppet* puppet;
    TobbleBodyPartsFlags muscleType;
    std::shared_ptr<Configs::TobblePuppetConfig> config;
    Components::TobbleMuscleDataComponent muscleData;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::Transform> connectedBodyTarget;
    engine::Vector3 targetPosition;
    engine::Vector2 targetVelocity{0.0f, 0.0f};
    engine::Quaternion targetLocalRotation = engine::Quaternion::Identity();
    double lastReadTime = 0.0;
    bool mapPosition = false;
    bool usedLimits = false;
};

}  // namespace Game::TobbleModule
