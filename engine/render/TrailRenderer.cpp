/*
 * Records where the object has been and draws those points as a strip. LateUpdate drops points
 * that are too old and appends a new one after enough movement; Emit walks them from newest to
 * oldest, starting at the object itself while emitting, and passes them to LineGeometry.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderBounds.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void TrailRenderer::SetStartWidth(float width) {
    // The other end is read before the multiplier is reset, since it includes the multiplier: with
    // multiplier 2 and a curve ending at 0.5, the end stays 1. Keys between the ends are lost.
    const float end = EndWidth();
    _widthMultiplier = 1.0f;
    _widthCurve = AnimationCurve::Linear(0.0f, width, 1.0f, end);
}

void TrailRenderer::SetEndWidth(float width) {
    const float start = StartWidth();
    _widthMultiplier = 1.0f;
    _widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, width);
}

void TrailRenderer::SetStartColor(const Color& color) {
    LineRenderer::SetGradientEnd(_colors, false, color);
}
void TrailRenderer::SetEndColor(const Color& color) {
    LineRenderer::SetGradientEnd(_colors, true, color);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        throw ArgumentOutOfRangeException("index");
    }
    return _points[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail re-enabled elsewhere (a pooled object) must not draw a streak from its old place.
    _points.clear();
}

void TrailRenderer::LateUpdate() {
    // Qualified because the member Time() hides the class of that name here.
    _clock += engine::Time::DeltaTime();
    // Points are stored in order of birth, so checking the front is enough. This runs before the
    // emitting test so that a stopped trail still shrinks away.
    while (!_points.empty() && _clock - _points.front().born > _time) {
        _points.pop_front();
    }
    if (!_emitting) {
        return;
    }
    const Vector3 here = GetTransform().Position();
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= _minVertexDistance) {
        _points.push_back({here, _clock});
    }
}

Bounds TrailRenderer::GetBounds() const {
    if (_points.empty()) {
        return Bounds(GetTransform().Position(), Vector3::Zero());
    }
    // The deque is not contiguous, so the positions are copied for the call that takes a pointer.
    std::vector<Vector3> points;
    points.reserve(_points.size());
    for (const Point& p : _points) {
        points.push_back(p.position);
    }
    Bounds bounds = RenderBounds::Of(points.data(), points.size());
    bounds.Expand(_widthMultiplier);
    return bounds;
}

void TrailRenderer::Emit(DrawSink& sink, const Camera& camera) {
    // Head first: the newest point is where the object is now.
    _scratch.clear();
    if (_emitting) {
        _scratch.push_back(GetTransform().Position());
    }
    for (auto p = _points.rbegin(); p != _points.rend(); ++p) {
        // Skips points within about 0.00001 units of the last one, such as one recorded this frame
        // at the object's position, which would give a segment of no length.
        if (_scratch.empty() || (_scratch.back() - p->position).SqrMagnitude() > 1e-10f) {
            _scratch.push_back(p->position);
        }
    }
    LineGeometry::Strip(sink, _scratch, _widthCurve, _widthMultiplier, _colors,
                        camera.GetTransform().Forward());
}

}  // namespace engine
