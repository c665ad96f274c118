#pragma once

#include <span>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/DrawSink.h"

namespace engine {

// Builds a flat strip along a polyline in the plane facing the camera: width from a curve over the
// normalised length, colour from a gradient, mitred joints (limited so sharp turns do not spike).
// Line and trail renderers share it.
struct LineGeometry {
    static void Strip(DrawSink& sink, std::span<const Vector3> points, const AnimationCurve& widthCurve,
                      float widthMultiplier, const Gradient& colors, const Vector3& viewNormal,
                      bool loop = false);
};

}  // namespace engine
