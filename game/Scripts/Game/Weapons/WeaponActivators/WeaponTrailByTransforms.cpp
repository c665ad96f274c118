/*
 * Copies the positions of a list of transforms into a line renderer. Awake fixes the coordinate
 * space and sizes the line to the list, then SetRendererPositions refreshes the points.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailByTransforms.h"

#include <algorithm>

namespace Game::Weapons::WeaponActivators {

void WeaponTrailByTransforms::Awake() {
    if (lineRenderer) {
        lineRenderer->SetUseWorldSpace(useWorldSpace);
        lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    }
}

void WeaponTrailByTransforms::SetRendererPositions() {
    if (!lineRenderer) {
        return;
    }
    // The smaller count keeps the index inside both the line and the list if either was resized
    // after Awake.
    const int count = std::min(lineRenderer->PositionCount(), static_cast<int>(points.size()));
    for (int i = 0; i < count; ++i) {
        // A destroyed transform leaves its point where it was.
        if (const engine::Transform* point = points[static_cast<std::size_t>(i)].Get()) {
            lineRenderer->SetPosition(i, useWorldSpace ? point->Position() : point->LocalPosition());
        }
    }
}

}  // namespace Game::Weapons::WeaponActivators
