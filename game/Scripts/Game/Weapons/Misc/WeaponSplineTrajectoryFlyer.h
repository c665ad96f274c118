#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Game::Weapons::Misc {

// Flies an object along a smooth path through given points (3 samples per segment) at linearSpeed,
// turning it towards each sample over rotationTime, and with needStopWhenOutOfBounds on along its last
// heading to the arena's bounds. Its body is static during the flight and dynamic again after it.
class WeaponSplineTrajectoryFlyer final : public engine::ComponentT<WeaponSplineTrajectoryFlyer> {
public:
    static constexpr int SamplesPerSegment = 3;
    // The bound ray's length and the nearness to a wall that lowers or centres its start, in design
    // units.
    static constexpr float BoundRayLength = 40.0f;
    static constexpr float NearBoundDistance = 3.0f;

    WeaponSplineTrajectoryFlyer() = default;
    // Settings are copied; a flight is not.
    WeaponSplineTrajectoryFlyer(const WeaponSplineTrajectoryFlyer& other);

    void OnDestroy() override;

    void Fly(const std::vector<engine::Vector3>& points);
    // The point where a ray from the object along the direction meets the bounds ((0, 0) for none).
    engine::Vector2 GetBoundTargetPosition(const engine::Vector2& direction) const;
    // The sampled path of the last flight.
    const std::vector<engine::Vector3>& CurrentPoints() const { return currentPoints; }
    bool IsFlying() const { return flyFuture != nullptr; }

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(rig, transformableObject);
    }

    engine::Ref<engine::Rigidbody2D> rig;
    float linearSpeed = 0.0f;
    float rotationTime = 0.0f;
    engine::Ref<engine::Transform> transformableObject;
    bool needStopWhenOutOfBounds = false;
    engine::LayerMask boundsMask;

private:
    void Cancel();

    Basement::ZuvekFramework::Futures::IFuturePtr flyFuture;
    Basement::ZuvekFramework::Futures::IFuturePtr rotateFuture;
    std::vector<engine::Vector3> currentPoints;
};

}  // namespace Game::Weapons::Misc
