/*
 * Turns a polyline into a ribbon of triangles. One pass measures the distance to each point, a
 * second writes a pair of vertices per point, offset to either side of the line, and a third joins
 * neighbouring pairs into quads. Position along the line drives width, colour and the u coordinate
 * alike.
 */
#include "engine/render/LineGeometry.h"

#include <algorithm>
#include <vector>

namespace engine {

void LineGeometry::Strip(DrawSink& sink, std::span<const Vector3> points, const AnimationCurve& widthCurve,
                         float widthMultiplier, const Gradient& colors, const Vector3& viewNormal,
                         bool loop) {
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    std::vector<float> along(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    // When all points coincide the length is 0; dividing by 1 instead keeps t at 0.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    // A loop repeats the first point as an extra pair, so the seam can hold t = 1 while the
    // opening pair holds t = 0.
    const std::size_t count = loop ? n + 1 : n;
    std::uint32_t base = 0;
    RenderVertex* v = sink.AddVertices(static_cast<std::uint32_t>(count * 2), base);
    auto sideOf = [&](const Vector3& direction) {
        Vector3 side = Vector3::Cross(viewNormal, direction);
        const float length = side.Magnitude();
        return length > 1e-6f ? side / length : Vector3(0.0f, 1.0f, 0.0f);
    };
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = k % n;
        const Vector3& p = points[i];
        const bool hasPrev = k > 0 || loop;
        const bool hasNext = k + 1 < count || loop;
        const Vector3 prev = hasPrev ? points[(i + n - 1) % n] : p;
        const Vector3 next = hasNext ? points[(i + 1) % n] : p;
        Vector3 sideIn = sideOf(p - prev);
        Vector3 sideOut = sideOf(next - p);
        if (!hasPrev) {
            sideIn = sideOut;
        }
        if (!hasNext || (next - p).SqrMagnitude() < 1e-12f) {
            sideOut = sideIn;
        }
        Vector3 miter = sideIn + sideOut;
        const float miterLength = miter.Magnitude();
        miter = miterLength > 1e-6f ? miter / miterLength : sideIn;
        // Dividing by the cosine keeps the width constant through a bend: at a right angle it is
        // about 0.71, so the offset grows to 1.41 half widths.
        const float cosine = std::max(Vector3::Dot(miter, sideIn), 0.25f);  // limit the spike to 4x
        const float t = k == n ? 1.0f : along[i] / total;
        const float halfWidth =
            0.5f * widthMultiplier * (widthCurve.Length() > 0 ? widthCurve.Evaluate(t) : 1.0f);
        const Vector3 offset = miter * (halfWidth / cosine);
        const Color32 color(colors.Evaluate(t));
        v[k * 2] = {p - offset, {t, 0.0f}, color};
        v[k * 2 + 1] = {p + offset, {t, 1.0f}, color};
    }
    for (std::uint32_t k = 0; k + 1 < count; ++k) {
        // With k = 0 the quad becomes triangles 0, 2, 3 and 0, 3, 1.
        sink.AddTriangle(base, k * 2, k * 2 + 2, k * 2 + 3);
        sink.AddTriangle(base, k * 2, k * 2 + 3, k * 2 + 1);
    }
}

}  // namespace engine
