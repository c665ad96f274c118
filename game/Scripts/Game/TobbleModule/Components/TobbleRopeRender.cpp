/*
 * Recomputes a rope curve on each update and passes it to a line renderer, then places an optional
 * knot on it. BuildCurve reads both end transforms anew, so the rope follows them; without either
 * end the update leaves the last line and knot untouched.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleRopeRender.h"

#include <algorithm>
#include <span>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::TobbleModule::Components {

bool TobbleRopeRender::BuildCurve(Common::Spline::Spline& curve) const {
    const engine::Transform* from = start.Get();
    const engine::Transform* to = end.Get();
    if (from == nullptr || to == nullptr) {
        return false;
    }
    const float m1 = UseCpMultipliers ? cp1Multiplier : 1.0f;
    const float m2 = UseCpMultipliers ? cp2Multiplier : 1.0f;
    const engine::Vector3 a = from->Position();
    const engine::Vector3 d = to->Position();
    // The control offset is turned by the end's rotation, so the rope keeps leaving at the same
    // angle relative to that end.
    const engine::Vector3 b = a + from->Rotation() * engine::Vector3(cp1.x, cp1.y, 0.0f) * m1;
    const engine::Vector3 c = d + to->Rotation() * engine::Vector3(cp2.x, cp2.y, 0.0f) * m2;
    curve = Common::Spline::Spline(a, b, c, d);
    return true;
}

void TobbleRopeRender::Awake() {
    points.assign(static_cast<std::size_t>(std::max(pointsCount, 2)), engine::Vector3{});
    lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // The points are built from world positions, so the line must not apply its own transform
        // to them.
        line->SetUseWorldSpace(true);
    }
}

void TobbleRopeRender::OnEnable() {
    Common::UpdaterSystem::Updater::Instance().Register(this);
}

void TobbleRopeRender::OnDisable() {
    Common::UpdaterSystem::Updater::Instance().Unregister(this);
}

void TobbleRopeRender::CustomUpdate(float /*deltaTime*/) {
    Common::Spline::Spline curve;
    if (!BuildCurve(curve)) {
        return;
    }
    // At least 2 points are needed, because the sampling divides by count - 1. The size is checked
    // on each update, so pointsCount may change after waking.
    const int count = std::max(pointsCount, 2);
    if (static_cast<int>(points.size()) != count) {
        points.assign(static_cast<std::size_t>(count), engine::Vector3{});
    }
    const float z = start->Position().z;
    for (int i = 0; i < count; ++i) {
        // With 16 points the parameter runs in steps of 1/15 from 0 to exactly 1, so both ends are
        // sampled.
        const engine::Vector2 point = curve.Evaluate(static_cast<float>(i) / static_cast<float>(count - 1));
        points[static_cast<std::size_t>(i)] = engine::Vector3(point.x, point.y, z);
    }
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(count);
        line->SetPositions(std::span<const engine::Vector3>(points));
    }
    if (engine::Transform* knot = knotObject.Get()) {
        const engine::Vector2 point = curve.Evaluate(knotOffset);
        // The knot follows the curve in x and y but keeps its own depth.
        knot->SetPosition(engine::Vector3(point.x, point.y, knot->Position().z));
        const engine::Vector3 tangent = curve.EvaluateTangent(knotOffset);
        // A zero tangent gives no direction, so the knot then keeps its previous orientation.
        if (tangent.SqrMagnitude() > 0.0f) {
            knot->SetUp(tangent);
        }
    }
}

void TobbleRopeRender::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(start, end, knotObject, lineRenderer);
}

}  // namespace Game::TobbleModule::Components
