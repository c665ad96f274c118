/*
 * Places a quad across the view of whichever camera is drawing, wherever its own object stands.
 */
#include "engine/render/FullScreenQuad.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds FullScreenQuad::GetBounds() const {
    // Practically endless in x and y, so the object's place does not put it outside a view.
    return Bounds(GetTransform().Position(), Vector3(1e9f, 1e9f, 0.0f));
}

void FullScreenQuad::Emit(DrawSink& sink, const Camera& camera) {
    // Slightly beyond the near plane, for example 0.31 for a plane at 0.3, so that the plane does
    // not clip it.
    const float depth = camera.NearClipPlane() + 0.01f;
    const Vector3 corners[4] = {
        camera.ViewportToWorldPoint({0, 0, depth}), camera.ViewportToWorldPoint({1, 0, depth}),
        camera.ViewportToWorldPoint({1, 1, depth}), camera.ViewportToWorldPoint({0, 1, depth})};
    sink.AddQuad(corners, Rect(0, 0, 1, 1), Color32(255, 255, 255, 255));
}

}  // namespace engine
