/*
 * Feeds line renderers from two sources: a simulated rope and a set of scene transforms. The rope
 * builds its points in Awake; each fixed step then moves the first point to the object, runs the
 * solver and copies the result through a reused buffer to the line. LineFromTransforms simulates
 * nothing and copies the positions of its transforms when enabled and on each Update.
 */
#include "game/Scripts/Game/Weapons/Misc/VerlletRope2D.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"

namespace Game::Weapons::Misc {

using ::Common::UpdaterSystem::Updater;

void VerlletRope2D::Awake() {
    _pointsForRender.assign(static_cast<std::size_t>(std::max(pointsAmount, 0)), engine::Vector3());
    // Starts from an empty solver, so the first point that SetupRope adds has index 0, which the
    // pin and the fixed step rely on.
    _physics = VerletPhysSimulation();
    SetupRope();
    SetRendererPoints();
}

void VerlletRope2D::OnEnable() {
    Updater::Instance().Register(this);
}

void VerlletRope2D::OnDisable() {
    Updater::Instance().Unregister(this);
}

void VerlletRope2D::SetupRope() {
    const engine::Vector3 origin = GetTransform().Position();
    engine::Vector2 p{origin.x, origin.y};
    for (int i = 0; i < pointsAmount; ++i) {
        _physics.AddPoint(p, false);
        // The first point has no predecessor, so n points get n - 1 sticks.
        if (i > 0) {
            _physics.ConstrainLastTwoPoints();
        }
        // With the default length 1 and 4 points the spacing is 0.25, so the last point lies 0.75
        // from the origin.
        p += ropeDir * (ropeLength / static_cast<float>(pointsAmount));
    }
    _physics.PinPoint(0, true);
}

void VerlletRope2D::SetRendererPoints() {
    _physics.FillPointsPositions(_pointsForRender);
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetPositionCount(pointsAmount);
        line->SetPositions(_pointsForRender);
    }
}

void VerlletRope2D::CustomFixedUpdate(float stepTime) {
    const engine::Vector3 origin = GetTransform().Position();
    // Done before the solver runs, so the sticks already pull towards the object's new place in
    // this step.
    _physics.MovePoint(0, {origin.x, origin.y});
    _physics.CustomUpdate(stepTime);
    SetRendererPoints();
}

void LineFromTransforms::Awake() {
    _count = static_cast<int>(points.size());
    if (engine::LineRenderer* line = renderer.Get()) {
        line->SetUseWorldSpace(useWorldSpace);
        line->SetPositionCount(_count);
    }
}

void LineFromTransforms::OnEnable() {
    SetRendererPositions();
}

void LineFromTransforms::Update() {
    SetRendererPositions();
}

void LineFromTransforms::SetRendererPositions() {
    engine::LineRenderer* line = renderer.Get();
    if (line == nullptr) {
        return;
    }
    // The list may have become shorter since Awake fixed the count, so the smaller number bounds
    // the loop.
    const int count = std::min(_count, static_cast<int>(points.size()));
    for (int i = 0; i < count; ++i) {
        // A missing transform is skipped without shifting the others: its line position keeps its
        // last value.
        if (const engine::Transform* point = points[static_cast<std::size_t>(i)].Get()) {
            // The space read here has to match the one given to the renderer in Awake.
            line->SetPosition(i, useWorldSpace ? point->Position() : point->LocalPosition());
        }
    }
}

}  // namespace Game::Weapons::Misc
