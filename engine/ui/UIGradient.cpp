/*
 * Multiplies each vertex colour, alpha included, by the gradient's colour at that vertex's
 * relative position between the mesh's lowest and highest coordinate on one axis.
 */
#include "engine/ui/UIGradient.h"

#include <algorithm>

#include "engine/ui/UiMesh.h"

namespace engine {

void UIGradient::ModifyMesh(UiMesh& mesh) {
    if (mesh.vertices.empty()) {
        return;
    }
    const int axis = _direction == Direction::Horizontal ? 0 : 1;
    float low = mesh.vertices.front().position[axis];
    float high = low;
    for (const UiVertex& v : mesh.vertices) {
        low = std::min(low, v.position[axis]);
        high = std::max(high, v.position[axis]);
    }
    const float span = high - low;
    for (UiVertex& v : mesh.vertices) {
        // With low 10 and high 30, a vertex at 15 gets t = 0.25. A mesh flat on this axis has span
        // 0 and takes the gradient's start instead of dividing by zero.
        const float t = span > 0.0f ? (v.position[axis] - low) / span : 0.0f;
        const Color tint = _gradient.Evaluate(t);
        const Color own(v.color);
        v.color = Color32(Color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a});
    }
}

}  // namespace engine
