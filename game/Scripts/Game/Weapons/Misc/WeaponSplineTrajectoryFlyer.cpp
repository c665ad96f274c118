/*
 * Turns the given points into a sampled path and flies the object along it in a coroutine future
 * that waits for one linear move per sample. A separate rotation future runs beside each move. The
 * last heading feeds the optional leg to the bounds. The flight future doubles as the flying
 * state, so Cancel and the coroutine's end both clear it. linearSpeed divides the distances and
 * has to be above 0 before Fly is called.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponSplineTrajectoryFlyer.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Physics2D.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/FutureUtils.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Common/Spline/BezierUtils.h"
#include "game/Scripts/Common/Spline/Spline.h"
#include "game/Scripts/Futures/LocalRotationFuture.h"
#include "game/Scripts/Futures/TranslatePositionEasingFunctionFuture.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"

namespace Game::Weapons::Misc {

using Basement::ZuvekFramework::AppEngine::FutureUtils;
using Basement::ZuvekFramework::Futures::Coroutine::FutureEnumerator;
using ::Futures::LocalRotationFuture;
using ::Futures::TranslatePositionEasingFunctionFuture;

namespace {

constexpr float RadToDeg = 57.29578f;

// The samples of a path; one segment (two points) is sampled as the path's first segment would be.
std::vector<engine::Vector3> Sample(const std::vector<engine::Vector3>& points) {
    // When the path calculation reports failure, exactly two points still give a segment; any
    // other count gives an empty path.
    std::optional<std::vector<engine::Vector3>> samples;
    if (Common::Spline::BezierUtils::CalculateComplicatedBezier(
            points, samples, WeaponSplineTrajectoryFlyer::SamplesPerSegment)) {
        return *samples;
    }
    std::vector<engine::Vector3> result;
    if (points.size() == 2) {
        const Common::Spline::Spline segment(points[0], points[0], points[1], points[1]);
        // The parameter takes 0, 1/3 and 2/3; the segment's end at 1 is not among the samples.
        for (int i = 0; i < WeaponSplineTrajectoryFlyer::SamplesPerSegment; ++i) {
            const engine::Vector2 at =
                segment.Evaluate(static_cast<float>(i) / WeaponSplineTrajectoryFlyer::SamplesPerSegment);
            result.emplace_back(at.x, at.y, 0.0f);
        }
    }
    return result;
}

engine::Vector3 Direction(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 offset = to - from;
    const float length = offset.Magnitude();
    // Points that nearly coincide give a zero vector instead of a division by almost nothing. Fly
    // turns that into an angle of 0.
    return length >= 0.00001f ? offset / length : engine::Vector3();
}

float Y(const engine::Ref<engine::Transform>& level) {
    return level ? level->Position().y : 0.0f;
}
float X(const engine::Ref<engine::Transform>& level) {
    return level ? level->Position().x : 0.0f;
}

}  // namespace

WeaponSplineTrajectoryFlyer::WeaponSplineTrajectoryFlyer(const WeaponSplineTrajectoryFlyer& other)
    : ComponentT(other),
      rig(other.rig),
      linearSpeed(other.linearSpeed),
      rotationTime(other.rotationTime),
      transformableObject(other.transformableObject),
      needStopWhenOutOfBounds(other.needStopWhenOutOfBounds),
      boundsMask(other.boundsMask) {}

void WeaponSplineTrajectoryFlyer::OnDestroy() {
    Cancel();
}

void WeaponSplineTrajectoryFlyer::Cancel() {
    // Each future is moved out of its member before it is cancelled, so the members are already
    // empty and IsFlying is false while Cancel runs on it.
    if (auto rotation = std::move(rotateFuture)) {
        rotation->Cancel();
    }
    if (auto flight = std::move(flyFuture)) {
        flight->Cancel();
    }
}

void WeaponSplineTrajectoryFlyer::Fly(const std::vector<engine::Vector3>& points) {
    // An earlier flight has to stop first, otherwise two would move the same transform.
    Cancel();
    currentPoints = Sample(points);
    using Ease = TranslatePositionEasingFunctionFuture::Ease;
    // The coroutine captures this, so it must not outlive the component; OnDestroy cancels it for
    // that reason.
    flyFuture = FutureUtils::Coroutine([this]() -> FutureEnumerator {
        if (rig) {
            // A static body is not moved by the physics simulation, which leaves the position to
            // the futures.
            rig->SetBodyType(engine::RigidbodyType2D::Static);
        }
        engine::Vector3 direction;
        // A local copy, so the loop does not depend on the member while it is suspended between
        // samples.
        const std::vector<engine::Vector3> path = currentPoints;
        for (const engine::Vector3& point : path) {
            // Checked again for each sample because the object can go away during a wait. The
            // break still reaches the closing steps below.
            if (!transformableObject) {
                break;
            }
            // Measured from where the object is now, not from the previous sample. The direction
            // is declared outside the loop because the leg to the bounds reuses the last one.
            const engine::Vector3 from = transformableObject->Position();
            direction = Direction(from, point);
            // With rotationTime longer than a move the old turn is still running, and two turns
            // would write the same rotation.
            if (rotateFuture) {
                rotateFuture->Cancel();
            }
            // The angle is counted from the x axis: a direction of (0, 1) gives 90 degrees. This
            // future is not yielded, so the turn runs alongside the move.
            rotateFuture =
                std::make_shared<LocalRotationFuture>(
                    transformableObject,
                    engine::Quaternion::EulerZ(std::atan2(direction.y, direction.x) * RadToDeg), rotationTime)
                    ->Run();
            // The time follows from the distance, which keeps the speed even: 6 units at
            // linearSpeed 3 take 2 seconds.
            const float seconds = (point - from).Magnitude() / linearSpeed;
            co_yield std::make_shared<TranslatePositionEasingFunctionFuture>(transformableObject, point,
                                                                             Ease::Linear, seconds, false)
                ->Run();
        }
        if (auto rotation = std::move(rotateFuture)) {
            rotation->Cancel();
        }
        if (needStopWhenOutOfBounds && transformableObject) {
            const engine::Vector2 bound = GetBoundTargetPosition({direction.x, direction.y});
            const engine::Vector3 end(bound.x, bound.y, 0.0f);
            const float seconds = (end - transformableObject->Position()).Magnitude() / linearSpeed;
            co_yield std::make_shared<TranslatePositionEasingFunctionFuture>(transformableObject, end,
                                                                             Ease::Linear, seconds, false)
                ->Run();
        }
        if (rig) {
            rig->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
        // Has to stay the last step: it gives up the member's hold on the future running this very
        // coroutine, and makes IsFlying false.
        flyFuture = nullptr;
    });
    flyFuture->Run();
}

engine::Vector2 WeaponSplineTrajectoryFlyer::GetBoundTargetPosition(const engine::Vector2& direction) const {
    constexpr float L = Common::Physics2D::WorldScale::Length;
    const engine::Vector3 position =
        transformableObject ? transformableObject->Position() : GetTransform().Position();
    engine::Vector2 start(position.x, position.y);
    const Environment::WorldBounds* bounds = Environment::SceneBounds::WorldBounds();
    if (bounds != nullptr) {
        const float near = NearBoundDistance * L;
        const bool nearFloorOrRoof =
            position.y - near < Y(bounds->floorLevel) || position.y + near > Y(bounds->roofLevel);
        const bool nearWall =
            position.x - near < X(bounds->leftWall) || position.x + near > X(bounds->rightWall);
        // A shallow heading, such as (1, 0.4) with a ratio of 0.4, close to floor or roof starts
        // its ray at half the object's height: y = 8 becomes 4. The branch below does the same
        // with x for steep headings near a wall. The tests against 0 guard the divisions.
        if (direction.x != 0.0f && std::fabs(direction.y / direction.x) < 0.5f && nearFloorOrRoof) {
            start += engine::Vector2(0.0f, -0.5f * position.y);
        } else if (direction.y != 0.0f && std::fabs(direction.x / direction.y) < 0.5f && nearWall) {
            start += engine::Vector2(-0.5f * position.x, 0.0f);
        }
    }
    // The ray begins at the shifted start, so the returned point can lie off the object's own
    // heading.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(start, direction, BoundRayLength * L, boundsMask);
    return hit ? hit.point : engine::Vector2();
}

}  // namespace Game::Weapons::Misc
