/*
 * Keeps the points, width curve and gradient of a line and turns them into geometry on request.
 * Emit and GetBounds both pass the stored points through WorldPoint, so drawing and bounds agree
 * on the space in use. The start and end setters have no fields of their own: they rewrite the
 * curve or the gradient, which the matching getters then evaluate.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/RenderBounds.h"
#include "engine/scene/Transform.h"

namespace engine {

// Sets the colour (rgb and alpha) at one end of a gradient, keeping the other keys.
void LineRenderer::SetGradientEnd(Gradient& gradient, bool end, const Color& color) {
    std::vector<GradientColorKey> colors = gradient.ColorKeys();
    std::vector<GradientAlphaKey> alphas = gradient.AlphaKeys();
    const float time = end ? 1.0f : 0.0f;
    // A seeded key already sits at the wanted time, so the code below overwrites it rather than
    // inserting a second one.
    if (colors.empty()) {
        colors.emplace_back(Color::White(), time);
    }
    if (alphas.empty()) {
        alphas.emplace_back(1.0f, time);
    }
    auto& colorKey = end ? colors.back() : colors.front();
    // Only a key exactly at 0 or 1 is replaced. If the first key is at 0.25, setting the start
    // inserts a key at 0 and leaves that one alone. This relies on the keys being in time order.
    if (colorKey.time == time) {
        // Alpha is fixed at 1 here because opacity goes into the separate alpha keys.
        colorKey.color = Color(color.r, color.g, color.b, 1.0f);
    } else {
        colors.insert(end ? colors.end() : colors.begin(),
                      GradientColorKey(Color(color.r, color.g, color.b, 1.0f), time));
    }
    auto& alphaKey = end ? alphas.back() : alphas.front();
    if (alphaKey.time == time) {
        alphaKey.alpha = color.a;
    } else {
        alphas.insert(end ? alphas.end() : alphas.begin(), GradientAlphaKey(color.a, time));
    }
    gradient.SetKeys(colors, alphas);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        throw ArgumentOutOfRangeException("value");
    }
    _positions.resize(static_cast<std::size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        throw ArgumentOutOfRangeException("index");
    }
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        throw ArgumentOutOfRangeException("index");
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Never resizes: with 3 stored points and 5 given, the first 3 are taken; with 2 given, the
    // third keeps its value. Call SetPositionCount first to change the length.
    const std::size_t n = std::min(positions.size(), _positions.size());
    std::copy_n(positions.begin(), n, _positions.begin());
}

int LineRenderer::GetPositions(std::vector<Vector3>& positions) const {
    positions = _positions;
    return PositionCount();
}

void LineRenderer::SetStartWidth(float width) {
    // Read the far end before resetting the multiplier, since EndWidth includes it. With a
    // constant curve of 1 and a multiplier of 2, setting the start to 0.5 gives a curve from 0.5
    // to 2 and a multiplier of 1. Any shape between the ends is replaced by the straight ramp.
    const float end = EndWidth();
    _widthMultiplier = 1.0f;
    _widthCurve = AnimationCurve::Linear(0.0f, width, 1.0f, end);
}

void LineRenderer::SetEndWidth(float width) {
    const float start = StartWidth();
    _widthMultiplier = 1.0f;
    _widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, width);
}

void LineRenderer::SetStartColor(const Color& color) {
    SetGradientEnd(_colors, false, color);
}
void LineRenderer::SetEndColor(const Color& color) {
    SetGradientEnd(_colors, true, color);
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return _worldSpace ? _positions[index] : GetTransform().TransformPoint(_positions[index]);
}

Bounds LineRenderer::GetBounds() const {
    if (_positions.empty()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    std::vector<Vector3> points(_positions.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = WorldPoint(i);
    }
    Bounds bounds = RenderBounds::Of(points.data(), points.size());
    bounds.Expand(_widthMultiplier);
    return bounds;
}

void LineRenderer::Emit(DrawSink& sink, const Camera& camera) {
    // The scratch buffer is a member so that its capacity is reused from one call to the next.
    _scratch.resize(_positions.size());
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        _scratch[i] = WorldPoint(i);
    }
    LineGeometry::Strip(sink, _scratch, _widthCurve, _widthMultiplier, _colors,
                        camera.GetTransform().Forward(), _loop);
}

}  // namespace engine
