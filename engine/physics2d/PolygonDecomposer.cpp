/*
 * Turns one outline into convex counter-clockwise pieces that reuse the outline's own points.
 * Decompose first cleans the outline and fixes its winding, because the corner tests after that
 * read a positive cross product as a convex corner. A convex outline is then cut into fans, and
 * any other is triangulated and merged back. Those stages work on indices into the cleaned points,
 * so shared edges are matched exactly, without comparing coordinates. A last filter drops pieces
 * too thin or small to use.
 */
#include "engine/physics2d/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {

namespace {

using Polygon = std::vector<Vector2>;
using IndexPolygon = std::vector<std::size_t>;

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, zero when the
// three are in line.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return Vector2::Cross(a - o, b - o);
}

// Drops repeated points and points on a straight line between their neighbours.
Polygon Clean(std::span<const Vector2> outline, float weld) {
    Polygon points;
    for (const Vector2& p : outline) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has moved further than the weld distance.
        if (points.empty() || (p - points.back()).SqrMagnitude() > weld * weld) {
            points.push_back(p);
        }
    }
    // The outline is closed, so trailing points that repeat the first one go too.
    while (points.size() > 1 && (points.front() - points.back()).SqrMagnitude() <= weld * weld) {
        points.pop_back();
    }
    // Removing a point gives its neighbours new corners, so the scan starts again after each
    // removal. It stops below three points, which Decompose takes as nothing to build.
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2& prev = points[(i + points.size() - 1) % points.size()];
            const Vector2& next = points[(i + 1) % points.size()];
            const float scale = (next - prev).Magnitude();
            // The cross product grows with the length of prev-next, so the tolerance does too, but
            // not below 1e-6. For (0,0), (1,0), (2,0) it is 0 and the middle point goes.
            if (std::abs(Cross(prev, points[i], next)) <= 1e-6f * std::max(scale, 1.0f)) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

// Needs a counter-clockwise triangle. Points on its border count as inside, so a vertex that
// touches an ear's edge blocks that ear.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping: cuts off one corner at a time until three are left, giving n - 2 triangles for n
// points. Needs at least three points in counter-clockwise order.
std::vector<IndexPolygon> Triangulate(const Polygon& points) {
    std::vector<std::size_t> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = i;
    }
    std::vector<IndexPolygon> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const std::size_t a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(points[a], points[b], points[c]) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const std::size_t v = ring[k];
                if (v != a && v != b && v != c && InTriangle(points[v], points[a], points[b], points[c])) {
                    empty = false;
                }
            }
            if (empty) {
                ear = i;
            }
        }
        if (ear == n) {
            // Self-touching outline: clip the most convex corner so the loop always ends.
            float best = -1e30f;
            for (std::size_t i = 0; i < n; ++i) {
                const float turn =
                    Cross(points[ring[(i + n - 1) % n]], points[ring[i]], points[ring[(i + 1) % n]]);
                if (turn > best) {
                    best = turn;
                    ear = i;
                }
            }
        }
        // The triangle keeps the ring's order, so its cut edge runs opposite to the same edge in
        // what remains. TryMerge relies on that.
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.push_back(ring);
    return triangles;
}

bool ConvexIndices(const Polygon& points, const IndexPolygon& polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Cross(points[polygon[i]], points[polygon[(i + 1) % n]], points[polygon[(i + 2) % n]]) < 0.0f) {
            return false;
        }
    }
    return true;
}

// Joins a and b across a shared edge when the union is convex and small enough.
bool TryMerge(const Polygon& points, const IndexPolygon& a, const IndexPolygon& b, std::size_t maxVertices,
              IndexPolygon& merged) {
    // The two ends of the shared edge are in both polygons but count once in the union.
    if (a.size() + b.size() - 2 > maxVertices) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            // Both polygons wind the same way, so a shared edge is u to v in one and v to u in the
            // other. With a = {3,0,1} and b = {1,2,3} the match is u = 1, v = 3, and merged
            // becomes {3,0,1,2}.
            if (b[j] != v || b[(j + 1) % b.size()] != u) {
                continue;
            }
            merged.clear();
            // a from v round to u, then b's vertices strictly between u and v.
            for (std::size_t k = 0; k < a.size(); ++k) {
                merged.push_back(a[(i + 1 + k) % a.size()]);
            }
            for (std::size_t k = 2; k < b.size(); ++k) {
                merged.push_back(b[(j + k) % b.size()]);
            }
            return ConvexIndices(points, merged);
        }
    }
    return false;
}

// The area is signed, so a clockwise piece fails as well as a flat one. Distances are checked
// between all pairs, since Clean compares only points that follow one another.
bool Usable(const Polygon& piece, float weld) {
    if (piece.size() < 3 || PolygonDecomposer::SignedArea(piece) <= weld * weld) {
        return false;
    }
    for (std::size_t i = 0; i < piece.size(); ++i) {
        for (std::size_t j = i + 1; j < piece.size(); ++j) {
            if ((piece[i] - piece[j]).SqrMagnitude() <= weld * weld) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Shoelace sum, positive for counter-clockwise order. The square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1.
float PolygonDecomposer::SignedArea(std::span<const Vector2> polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        twice += Vector2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return twice * 0.5f;
}

bool PolygonDecomposer::IsConvex(std::span<const Vector2> polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) {
        return false;
    }
    // Multiplying by the area's sign lets either winding pass. Only the corners are tested, so the
    // outline must be simple.
    const float sign = SignedArea(polygon) >= 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (sign * Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < 0.0f) {
            return false;
        }
    }
    return true;
}

std::vector<std::vector<Vector2>> PolygonDecomposer::Decompose(std::span<const Vector2> outline,
                                                               std::size_t maxVertices, float weldDistance) {
    std::vector<Polygon> pieces;
    Polygon points = Clean(outline, weldDistance);
    if (points.size() < 3) {
        return pieces;
    }
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    // With a limit of 2 the fan loop's stride would be 0 and it would not end.
    maxVertices = std::max<std::size_t>(maxVertices, 3);
    std::vector<IndexPolygon> polygons;
    if (IsConvex(points)) {
        // Fans from vertex 0, each sharing an edge with the next.
        for (std::size_t start = 1; start + 1 < points.size(); start += maxVertices - 2) {
            // Ten points with a limit of 8 give {0,1,...,7} and then {0,7,8,9}: the stride of 6
            // makes the next fan start at the last one's final vertex.
            IndexPolygon fan{0};
            for (std::size_t k = start; k < points.size() && fan.size() < maxVertices; ++k) {
                fan.push_back(k);
            }
            polygons.push_back(std::move(fan));
        }
    } else {
        polygons = Triangulate(points);
        IndexPolygon merged;
        bool changed = true;
        // Each merge removes one polygon, so this ends. The search restarts after a merge because
        // the larger polygon may now fit ones it was refused before.
        while (changed) {
            changed = false;
            for (std::size_t i = 0; i < polygons.size() && !changed; ++i) {
                for (std::size_t j = i + 1; j < polygons.size() && !changed; ++j) {
                    if (TryMerge(points, polygons[i], polygons[j], maxVertices, merged)) {
                        polygons[i] = merged;
                        polygons.erase(polygons.begin() + static_cast<std::ptrdiff_t>(j));
                        changed = true;
                    }
                }
            }
        }
    }
    for (const IndexPolygon& polygon : polygons) {
        Polygon piece;
        for (std::size_t index : polygon) {
            piece.push_back(points[index]);
        }
        if (Usable(piece, weldDistance)) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

}  // namespace engine::physics2d
