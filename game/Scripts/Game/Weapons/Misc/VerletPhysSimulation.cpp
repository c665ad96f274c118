/*
 * Simulates points joined by sticks in two dimensions with Verlet integration: no speed is stored,
 * it is the difference between a point's current and previous position. CustomUpdate first moves
 * the points, then corrects the sticks in several passes, since correcting one stick disturbs its
 * neighbours. Sticks name their points by index, and points are only appended, so an index from
 * AddPoint stays valid.
 */
#include "game/Scripts/Game/Weapons/Misc/VerletPhysSimulation.h"

#include <algorithm>

namespace Game::Weapons::Misc {

int VerletPhysSimulation::AddPoint(const engine::Vector2& position, bool pinned) {
    // Equal current and previous positions mean that the point starts at rest.
    _Points.push_back({position, position, pinned});
    return static_cast<int>(_Points.size()) - 1;
}

void VerletPhysSimulation::MovePoint(int index, const engine::Vector2& position) {
    if (index >= 0 && index < static_cast<int>(_Points.size())) {
        _Points[static_cast<std::size_t>(index)].pos = position;
        // The previous position moves too, so the jump does not become speed in the next step.
        _Points[static_cast<std::size_t>(index)].prevPos = position;
    }
}

void VerletPhysSimulation::PinPoint(int index, bool pin) {
    if (index >= 0 && index < static_cast<int>(_Points.size())) {
        _Points[static_cast<std::size_t>(index)].pinned = pin;
    }
}

void VerletPhysSimulation::AddConstrain(int p1, int p2, float length) {
    // Both indices must name existing points, because UpdateConstrains uses them unchecked.
    _Constrain.push_back({p1, p2, length});
}

void VerletPhysSimulation::ConstrainLastTwoPoints() {
    const std::size_t count = _Points.size();
    if (count < 2) {
        return;
    }
    const engine::Vector2 d = _Points[count - 1].pos - _Points[count - 2].pos;
    AddConstrain(static_cast<int>(count) - 2, static_cast<int>(count) - 1, d.Magnitude());
}

void VerletPhysSimulation::CustomUpdate(float) {
    UpdatePoints();
    for (int i = 0; i < solverIterations; ++i) {
        UpdateConstrains();
    }
}

void VerletPhysSimulation::UpdatePoints() {
    for (VerletPoint& point : _Points) {
        if (point.pinned) {
            // Keeps a pinned point without speed, so it starts from rest when it is unpinned.
            point.prevPos = point.pos;
            continue;
        }
        // With pos 1.0, prevPos 0.9 and a fraction of 0.99, the next position is 1.0 + 0.1 * 0.99
        // = 1.099.
        const engine::Vector2 next = point.pos + (point.pos - point.prevPos) * speedTrasitionFraction;
        point.prevPos = point.pos;
        point.pos = next;
        // Applied after prevPos is stored, so the drop counts as movement in the next step and the
        // fall speeds up.
        point.pos.y -= gravityStepPerDt;
    }
}

void VerletPhysSimulation::UpdateConstrains() {
    for (const Constrain& stick : _Constrain) {
        VerletPoint& a = _Points[static_cast<std::size_t>(stick.p1)];
        VerletPoint& b = _Points[static_cast<std::size_t>(stick.p2)];
        const engine::Vector2 d = b.pos - a.pos;
        const float length = d.Magnitude();
        if (length < CoincidentLength) {
            continue;
        }
        // Each end takes half the error: a stick of length 1 stretched to 2 gives k = 0.25, and
        // each end moves 0.5 inwards. A stick that is too short gives a negative k and pushes its
        // ends apart. A pinned end does not take its half, which is left to later passes.
        const float k = (length - stick.length) / length * 0.5f;
        if (!a.pinned) {
            a.pos += d * k;
        }
        if (!b.pinned) {
            b.pos -= d * k;
        }
    }
}

void VerletPhysSimulation::FillPointsPositions(std::span<engine::Vector3> positions) const {
    // The shorter side sets the count; positions beyond the last point keep their values.
    const std::size_t count = std::min(positions.size(), _Points.size());
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = {_Points[i].pos.x, _Points[i].pos.y, 0.0f};
    }
}

}  // namespace Game::Weapons::Misc
