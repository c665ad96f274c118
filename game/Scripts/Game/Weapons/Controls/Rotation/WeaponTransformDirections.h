#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefVisitor.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons::Controls::Rotation {

// Turns its object once per activation along a chosen direction (a z angle).
class WeaponTransformRotatingToTarget final : public engine::ComponentT<WeaponTransformRotatingToTarget> {
public:
    enum class RotationDirectionType {
        ToDirectionTransform = 0,
        DirectionTransformRight = 1,
        Random = 2,
        ToTobble = 3
    };

    void OnEnable() override;

    void Activate();
    void Rotate();
    engine::Vector2 GetDirection();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(directionTransform, targetRigidBody);
    }

    bool playOnEnable = true;
    engine::Ref<engine::Transform> directionTransform;
    engine::Ref<engine::Rigidbody2D> targetRigidBody;
    RotationDirectionType directionType = RotationDirectionType::DirectionTransformRight;
    bool inverseDirection = false;
};

// Answers a direction for its callers: to a transform, along a transform's axis, random, at the
// character, or straight up.
class WeaponTransformDirectionSelector final : public engine::ComponentT<WeaponTransformDirectionSelector> {
public:
    enum class VelocityDirectionType {
        ToDirectionTransform = 0,
        DirectionTransformRight = 1,
        Random = 2,
        ToTobble = 3,
        GlobalUp = 4,
        DirectionTransformUp = 5
    };

    engine::Vector2 GetDirection(std::optional<engine::Vector2> from = std::nullopt);
    engine::Transform* GetDirectionTransform();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(fromTransform, toTransform);
    }

    VelocityDirectionType directionType = VelocityDirectionType::DirectionTransformRight;
    engine::Ref<engine::Transform> fromTransform;
    engine::Ref<engine::Transform> toTransform;
    bool inverseDirection = false;
};

// Lays a piece flat against the wall it touches (its up axis away from the surface), or against the
// nearer of the arena's surfaces.
class WeaponTransformSnapRotationToWalls final
    : public engine::ComponentT<WeaponTransformSnapRotationToWalls> {
public:
    void Snap(const engine::ContactPoint2D& contact);
    void Snap();

    void ListRefs(engine::RefVisitor& refs) override {
        engine::Behaviour::ListRefs(refs);
        refs(rotatedTransform);
    }

    engine::Ref<engine::Transform> rotatedTransform;
    bool inverse = false;

private:
    engine::Transform& Rotated() { return rotatedTransform ? *rotatedTransform : GetTransform(); }
};

}  // namespace Game::Weapons::Controls::Rotation
