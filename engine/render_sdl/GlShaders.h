#pragma once

#include <string_view>

namespace engine::gl {

// GLSL 3.30 sources of the built-in programs. Every program takes the same vertex layout
// (position, uv, colour) and the uniform uViewProjection.
struct GlShaders {
    static std::string_view Vertex();
    // The sprite shader: texture x vertex colour x _Color. Also the fallback for shaders the
    // back-end has no source for.
    static std::string_view SpriteFragment();
    // Mask shapes: discards texels at or below uAlphaCutoff; colour writes are off.
    static std::string_view StencilFragment();
    // A plain copy of _MainTex.
    static std::string_view BlitFragment();
    // The post effect: _MainTex blended towards _MainTex x _Color by _Intensity.
    static std::string_view PostTintFragment();
};

}  // namespace engine::gl
