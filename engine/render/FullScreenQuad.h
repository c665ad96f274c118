#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// A quad that fills the view of every camera that draws it, textured by its material's main
// texture: the last step of the post-effect path, where a camera shows the render texture the
// scene camera drew into, through the effect material.
class FullScreenQuad final : public ComponentT<FullScreenQuad, Renderer> {
public:
    Bounds GetBounds() const override;
    void Emit(DrawSink& sink, const Camera& camera) override;
};

}  // namespace engine
