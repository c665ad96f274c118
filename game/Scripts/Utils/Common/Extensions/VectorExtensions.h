#pragma once

#include <utility>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Utils/Common/Extensions/Ray.h"

namespace Tarrowen::GameUtils::Misc {

// Vector helpers of the game utilities (degrees throughout). Yaw/Pitch measure from x towards z
// and upwards; FromYaw/FromYawPitch from z towards x and downwards, so the pairs are not inverses.
class VectorExtensions {
public:
    static engine::Vector3 XZ(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector3 XZ(const engine::Vector2& v) { return {v.x, 0.0f, v.y}; }
    static engine::Vector2 XZ2D(const engine::Vector3& v) { return {v.x, v.z}; }
    static engine::Vector3 RightXZ(const engine::Vector3& v) { return {v.z, 0.0f, -v.x}; }
    static bool InSphere(const engine::Vector3& point, const engine::Vector3& center, float radius);
    static bool InCircle(const engine::Vector2& point, const engine::Vector2& center, float radius);
    // The direction is used as given (not normalised).
    static bool InCone(const engine::Vector3& point, const engine::Vector3& apex,
                       const engine::Vector3& direction, float angle);
    static float Yaw(const engine::Vector3& v);
    static float Pitch(const engine::Vector3& v);
    static std::pair<float, float> YawPitch(const engine::Vector3& v) { return {Yaw(v), Pitch(v)}; }
    static engine::Vector3 FromYawPitch(float yaw, float pitch);
    static engine::Vector3 FromYaw(float yaw);
    static engine::Vector3 DirTo(const engine::Vector3& from, const engine::Vector3& target);
    static Ray RayTo(const engine::Vector3& from, const engine::Vector3& target) {
        return {from, DirTo(from, target)};
    }
    static std::pair<Ray, float> DistRayTo(const engine::Vector3& from, const engine::Vector3& target) {
        return {RayTo(from, target), engine::Vector3::Distance(from, target)};
    }

    // v / |v| when |v| > 1e-5, else zero.
    static engine::Vector3 Unit(const engine::Vector3& v);
};

// Projections of points onto rays.
class RayExtensions {
public:
    static float ProjectionDist(const Ray& ray, const engine::Vector3& target) {
        return engine::Vector3::Dot(ray.direction, target - ray.origin);
    }
    static engine::Vector3 ProjectionPoint(const Ray& ray, const engine::Vector3& target) {
        return ray.GetPoint(ProjectionDist(ray, target));
    }
};

}  // namespace Tarrowen::GameUtils::Misc
