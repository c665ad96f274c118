#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactFilter2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/scene/LayerMask.h"

namespace engine {

class Collider2D;

// The 2D physics settings and queries: gravity, the layer collision matrix, collider-pair ignores,
// ray, shape and overlap queries, and the solver settings. Queries see colliders in the world now
// (after the last step or transform sync), filtered by the layer of each collider's object.
// Buffer variants fill up to the buffer's size and return how many they wrote.
class Physics2D {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr LayerMask DefaultRaycastLayers = LayerMask(~(1u << 2));
    static constexpr LayerMask AllLayers = LayerMask(0xFFFFFFFFu);
    static constexpr float DefaultMaxLinearCorrection = 0.2f;

    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Rays starting inside a collider hit it at distance 0.
    static bool QueriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    static int VelocityIterations();
    static void SetVelocityIterations(int iterations);
    static int PositionIterations();
    static void SetPositionIterations(int iterations);
    // How far one step may push overlapping shapes apart (Box2D fixes it at 0.2 at compile time; the
    // setting is kept and stood in for by more or fewer position iterations, see docs/physics2d.md).
    static float MaxLinearCorrection();
    static void SetMaxLinearCorrection(float correction);

    // --- Layer matrix ----------------------------------------------------------------------------
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers that collide with `layer`.
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);

    // --- Collider pairs (a collider may be paired with itself) -----------------------------------
    static void IgnoreCollision(const Collider2D* collider1, const Collider2D* collider2, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* collider1, const Collider2D* collider2);

    // --- Queries ---------------------------------------------------------------------------------
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = Mathf::Infinity, LayerMask layerMask = DefaultRaycastLayers);
    // Hits sorted by distance.
    static std::size_t Raycast(const Vector2& origin, const Vector2& direction, const ContactFilter2D& filter,
                               std::span<RaycastHit2D> results, float distance = Mathf::Infinity);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Mathf::Infinity,
                                                LayerMask layerMask = DefaultRaycastLayers);

    static RaycastHit2D CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance = Mathf::Infinity,
                                   LayerMask layerMask = DefaultRaycastLayers);
    static std::size_t CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                  const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                                  float distance = Mathf::Infinity);

    static Collider2D* OverlapPoint(const Vector2& point, LayerMask layerMask = DefaultRaycastLayers);
    static std::size_t OverlapPoint(const Vector2& point, const ContactFilter2D& filter,
                                    std::span<Collider2D*> results);
    static Collider2D* OverlapCircle(const Vector2& point, float radius,
                                     LayerMask layerMask = DefaultRaycastLayers);
    static std::size_t OverlapCircle(const Vector2& point, float radius, const ContactFilter2D& filter,
                                     std::span<Collider2D*> results);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     LayerMask layerMask = DefaultRaycastLayers);
    // angle in degrees.
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  LayerMask layerMask = DefaultRaycastLayers);
    static std::size_t OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  const ContactFilter2D& filter, std::span<Collider2D*> results);

    // Pushes transforms moved by game code into the bodies now, instead of before the next step.
    static void SyncTransforms();
};

}  // namespace engine
