/*
 * Answers ray, circle and overlap queries against the Box2D world and edits the settings that
 * PhysicsWorld2D holds. A query first gathers candidate fixtures from Box2D, drops those whose
 * collider fails the filter, and then runs an exact shape test or takes the ray's own result.
 * Casts collect into a HitList, which leaves one hit per collider in order of distance, and the
 * public variants differ in how much of that list they hand out. Overlap queries write straight
 * into the caller's buffer and stop once it is full. Changes to the layer matrix keep it symmetric
 * and tell the world which layers were affected.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/QueryFilter.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using physics2d::ColliderOf;
using physics2d::FromB2;
using physics2d::MaskFilter;
using physics2d::Passes;
using physics2d::ToB2;

namespace {

// Casts longer than this are cut (Box2D's tree needs a finite segment).
constexpr float MaxCastDistance = 1.0e6f;

PhysicsWorld2D& W() {
    return PhysicsWorld2D::Get();
}

// Has to run before a layer number is used as an index or shift count: shifting a 32-bit value by
// 32 or more, or by a negative count, is undefined.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        throw ArgumentOutOfRangeException("layer", "Layer numbers must be in the range 0 to 31.");
    }
}

// Calls `visit(fixture, childIndex)` for every fixture child whose box meets `box`.
template <class Visit>
void ForEachInBox(const b2AABB& box, Visit visit) {
    // Adapts a callable to Box2D's callback interface. The visitor returns true to go on and false
    // to end the query. Box2D reports once per child proxy, so a fixture with several children can
    // arrive more than once, and its boxes are enlarged, so a reported fixture is only a
    // candidate.
    struct Query final : b2QueryCallback {
        Visit* visit;
        bool ReportFixture(b2Fixture* fixture) override { return (*visit)(fixture); }
    } query;
    query.visit = &visit;
    W().World().QueryAABB(&query, box);
}

// The corners may come in any order. For example, a = (4, 1), b = (0, 3) and margin 0.5 give a box
// from (-0.5, 0.5) to (4.5, 3.5).
b2AABB BoxAround(const b2Vec2& a, const b2Vec2& b, float margin) {
    b2AABB box;
    box.lowerBound.Set(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
    box.upperBound.Set(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
    return box;
}

// Keeps the nearest hit per collider, then sorts by distance.
class HitList {
public:
    // A collider can be met several times, through several fixtures or children, and Box2D reports
    // them in no useful order. A later hit replaces the known one only if it is strictly nearer,
    // so on a tie the first stays.
    void Offer(const RaycastHit2D& hit) {
        for (RaycastHit2D& known : _hits) {
            if (known.collider == hit.collider) {
                if (hit.fraction < known.fraction) {
                    known = hit;
                }
                return;
            }
        }
        _hits.push_back(hit);
    }
    std::vector<RaycastHit2D>& Sorted() {
        // All hits of one cast share the same cast length, so ordering by fraction is ordering by
        // distance. The stable sort keeps hits with equal fractions, such as several at 0, in the
        // order they were found.
        std::stable_sort(_hits.begin(), _hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
            return a.fraction < b.fraction;
        });
        return _hits;
    }

private:
    std::vector<RaycastHit2D> _hits;
};

// `distance` is the length of the whole cast, not of the way to the hit: fraction 0.25 of a cast
// of length 8 gives a hit distance of 2.
RaycastHit2D MakeHit(Collider2D& collider, const Vector2& point, const Vector2& normal,
                     const Vector2& centroid, float fraction, float distance) {
    RaycastHit2D hit;
    hit.point = point;
    hit.normal = normal;
    hit.centroid = centroid;
    hit.fraction = fraction;
    hit.distance = fraction * distance;
    hit.collider = Ref<Collider2D>(&collider);
    hit.rigidbody = Ref<Rigidbody2D>(collider.AttachedRigidbody());
    return hit;
}

std::vector<RaycastHit2D> RayHits(const Vector2& origin, const Vector2& direction, float distance,
                                  const ContactFilter2D& filter) {
    HitList hits;
    const Vector2 dir = direction.Normalized();
    // Negative lengths become 0, and the default of infinity is cut to MaxCastDistance, so the end
    // point computed below stays finite.
    distance = std::min(std::max(distance, 0.0f), MaxCastDistance);
    const b2Vec2 p1 = ToB2(origin);
    // A ray without direction or length cannot be cast, so it becomes a point test at the origin
    // even when queriesStartInColliders is off.
    if (W().GetSettings().queriesStartInColliders || dir.SqrMagnitude() == 0.0f || distance == 0.0f) {
        // Colliders around the start are hit at once (Box2D's ray cast does not see them).
        ForEachInBox(BoxAround(p1, p1, b2_linearSlop), [&](b2Fixture* fixture) {
            Collider2D* collider = ColliderOf(fixture);
            if (collider != nullptr && Passes(*collider, filter) && fixture->TestPoint(p1)) {
                // Fraction 0 cannot be beaten in HitList, so this hit stays even if the ray cast
                // below meets the same collider again. There is no surface to take a normal from,
                // so it points back along the ray.
                hits.Offer(MakeHit(*collider, origin, -dir, origin, 0.0f, distance));
            }
            return true;
        });
    }
    // Box2D asserts on a ray of zero length, so the cast runs only when start and end differ.
    if (dir.SqrMagnitude() > 0.0f && distance > 0.0f) {
        struct Ray final : b2RayCastCallback {
            const ContactFilter2D* filter;
            HitList* hits;
            Vector2 origin;
            float distance;
            float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                Collider2D* collider = ColliderOf(fixture);
                if (collider == nullptr || !Passes(*collider, *filter)) {
                    // Returning -1 makes Box2D skip this fixture and carry on with the ray as it
                    // was; 0 would end the cast at a filtered collider.
                    return -1.0f;
                }
                hits->Offer(
                    MakeHit(*collider, FromB2(point), FromB2(normal), FromB2(point), fraction, distance));
                // Returning 1 keeps the ray at full length, so colliders behind this one are
                // reported too. Returning `fraction` would clip the ray here and lose the farther
                // hits that RaycastAll needs.
                return 1.0f;
            }
        } ray;
        ray.filter = &filter;
        ray.hits = &hits;
        ray.origin = origin;
        ray.distance = distance;
        W().World().RayCast(&ray, p1, ToB2(origin + dir * distance));
    }
    // Sorted returns a reference to the list's own vector, so without the move this would copy it.
    return std::move(hits.Sorted());
}

std::vector<RaycastHit2D> CircleHits(const Vector2& origin, float radius, const Vector2& direction,
                                     float distance, const ContactFilter2D& filter) {
    HitList hits;
    const Vector2 dir = direction.Normalized();
    distance = std::min(std::max(distance, 0.0f), MaxCastDistance);
    // Without a direction the cast shrinks to an overlap test at the origin.
    if (dir.SqrMagnitude() == 0.0f) {
        distance = 0.0f;
    }
    radius = std::max(radius, 0.0f);
    const b2Vec2 start = ToB2(origin);
    const b2Vec2 translation = ToB2(dir * distance);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circleAt;
    circleAt.Set(start, 0.0f);
    // The box covers the whole path of the circle, so on a slanted cast it also takes in fixtures
    // in the corners that the circle never touches. The exact tests for each child below sort them
    // out.
    ForEachInBox(BoxAround(start, start + translation, radius), [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || !Passes(*collider, filter)) {
            return true;
        }
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        // A chain shape has one child per edge, and each is tested by itself; HitList then reduces
        // the results to the nearest for the collider.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, shape, child, circleAt, xf)) {
                // Already overlapping at the start: hit at distance 0, at the nearest surface point.
                b2DistanceInput input;
                input.proxyA.Set(&circle, 0);
                // The collider is proxy B in this call, so pointB is the point on its side. In the
                // shape cast further down the roles are swapped.
                input.proxyB.Set(shape, child);
                input.transformA = circleAt;
                input.transformB = xf;
                input.useRadii = false;
                b2SimplexCache cache;
                // b2Distance reads the cache as a starting guess, so its count must be 0 for a
                // first call; left unset it would hold garbage.
                cache.count = 0;
                b2DistanceOutput output;
                b2Distance(&output, &cache, &input);
                hits.Offer(MakeHit(*collider, FromB2(output.pointB), -dir, origin, 0.0f, distance));
                continue;
            }
            // With no length to travel, only overlaps at the start count.
            if (distance <= 0.0f) {
                continue;
            }
            b2ShapeCastInput input;
            // The collider is the fixed shape A and the circle is the moving shape B, since only B
            // has a translation. The resulting lambda is the fraction of that translation covered
            // at impact.
            input.proxyA.Set(shape, child);
            input.proxyB.Set(&circle, 0);
            input.transformA = xf;
            input.transformB = circleAt;
            input.translationB = translation;
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input) && output.lambda <= 1.0f) {
                // The circle's centre at impact: from origin (0, 0) along (1, 0) with distance 10
                // and lambda 0.3 it is (3, 0).
                const Vector2 centroid = origin + dir * (distance * output.lambda);
                const Vector2 point = FromB2(output.point);
                // The normal runs from the contact point to the circle's centre, away from the
                // surface. If the two are too close to give a direction, the reverse of the cast
                // direction stands in.
                Vector2 normal = (centroid - point).Normalized();
                if (normal.SqrMagnitude() == 0.0f) {
                    normal = -dir;
                }
                hits.Offer(MakeHit(*collider, point, normal, centroid, output.lambda, distance));
            }
        }
        return true;
    });
    return std::move(hits.Sorted());
}

// The hits arrive sorted, so a short buffer gets the nearest ones: 5 hits and room for 3 copy the
// first 3 and return 3.
std::size_t CopyHits(const std::vector<RaycastHit2D>& hits, std::span<RaycastHit2D> results) {
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return count;
}

// Colliders whose shapes overlap `shape` placed at `xf`, in the order the broad phase finds them.
std::size_t OverlapShape(const b2Shape& shape, const b2Transform& xf, const ContactFilter2D& filter,
                         std::span<Collider2D*> results) {
    std::size_t count = 0;
    // The visitor stores a collider before it checks for room, so an empty buffer must be turned
    // away here.
    if (results.empty()) {
        return 0;
    }
    b2AABB box;
    // Child 0 is enough because the query shapes passed in, a circle or a box, have just one
    // child.
    shape.ComputeAABB(&box, xf, 0);
    ForEachInBox(box, [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || !Passes(*collider, filter)) {
            return true;
        }
        // A collider with several fixtures must fill only one slot. The search covers just the
        // first `count` entries, as the rest still hold whatever the caller left there.
        if (std::find(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count), collider) !=
            results.begin() + static_cast<std::ptrdiff_t>(count)) {
            return true;
        }
        const b2Shape* other = fixture->GetShape();
        for (int32 child = 0; child < other->GetChildCount(); ++child) {
            if (b2TestOverlap(&shape, 0, other, child, xf, fixture->GetBody()->GetTransform())) {
                results[count++] = collider;
                // One touching child settles the fixture. Returning false once the last slot is
                // filled ends the query early.
                return count < results.size();
            }
        }
        return true;
    });
    return count;
}

std::size_t OverlapPointInto(const Vector2& point, const ContactFilter2D& filter,
                             std::span<Collider2D*> results) {
    std::size_t count = 0;
    if (results.empty()) {
        return 0;
    }
    const b2Vec2 p = ToB2(point);
    // The small margin only gives the tree a box to search; TestPoint decides. Box2D's TestPoint
    // is false for edge and chain shapes, so those are not found by a point.
    ForEachInBox(BoxAround(p, p, b2_linearSlop), [&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || !Passes(*collider, filter) || !fixture->TestPoint(p)) {
            return true;
        }
        if (std::find(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count), collider) ==
            results.begin() + static_cast<std::ptrdiff_t>(count)) {
            results[count++] = collider;
        }
        return count < results.size();
    });
    return count;
}

// Builds the box around its own centre and writes the placement to `xf`. SetAsBox takes half
// sizes, so size (2, 1) gives 1 and 0.5. The sign of a size is ignored, and each half is kept at
// b2_linearSlop or more, as Box2D cannot build a polygon without area. The angle comes in degrees.
b2PolygonShape BoxShape(const Vector2& size, float angle, b2Transform& xf, const Vector2& point) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::abs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::abs(size.y) * 0.5f, b2_linearSlop));
    xf.Set(ToB2(point), physics2d::ToRadians(angle));
    return box;
}

}  // namespace

// --- Settings ------------------------------------------------------------------------------------

Vector2 Physics2D::Gravity() {
    return W().GetSettings().gravity;
}

void Physics2D::SetGravity(const Vector2& gravity) {
    // ApplyGravity takes no value, so the setting must be stored before the call.
    W().GetSettings().gravity = gravity;
    W().ApplyGravity();
}

bool Physics2D::QueriesHitTriggers() {
    return W().GetSettings().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    W().GetSettings().queriesHitTriggers = hit;
}
bool Physics2D::QueriesStartInColliders() {
    return W().GetSettings().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool start) {
    W().GetSettings().queriesStartInColliders = start;
}
int Physics2D::VelocityIterations() {
    return W().GetSettings().velocityIterations;
}
void Physics2D::SetVelocityIterations(int iterations) {
    W().GetSettings().velocityIterations = std::max(iterations, 1);
}
int Physics2D::PositionIterations() {
    return W().GetSettings().positionIterations;
}
void Physics2D::SetPositionIterations(int iterations) {
    W().GetSettings().positionIterations = std::max(iterations, 1);
}
float Physics2D::MaxLinearCorrection() {
    return W().GetSettings().maxLinearCorrection;
}
void Physics2D::SetMaxLinearCorrection(float correction) {
    // The floor keeps the stored correction above zero.
    W().GetSettings().maxLinearCorrection = std::max(correction, 0.0001f);
}

// --- Layers and pairs ----------------------------------------------------------------------------

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both numbers are checked before anything is written, so a bad second layer leaves the matrix
    // untouched.
    CheckLayer(layer1);
    CheckLayer(layer2);
    auto& masks = W().GetSettings().layerMasks;
    const std::uint32_t before1 = masks[layer1];
    const std::uint32_t before2 = masks[layer2];
    if (ignore) {
        masks[layer1] &= ~(1u << layer2);
        masks[layer2] &= ~(1u << layer1);
    } else {
        masks[layer1] |= 1u << layer2;
        masks[layer2] |= 1u << layer1;
    }
    // The world is told only of a real change. Ignoring layers 3 and 5 clears bit 5 of row 3 and
    // bit 3 of row 5, and passes 0x28, the bits of both layers.
    if (masks[layer1] != before1 || masks[layer2] != before2) {
        W().LayerMatrixChanged((1u << layer1) | (1u << layer2));
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    return !W().LayersCollide(layer1, layer2);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    CheckLayer(layer);
    return LayerMask(W().GetSettings().layerMasks[layer]);
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
    CheckLayer(layer);
    const auto before = W().GetSettings().layerMasks;
    // The matrix is symmetric: write the row and the column.
    for (int other = 0; other < 32; ++other) {
        const bool collide = mask.Contains(other);
        auto& masks = W().GetSettings().layerMasks;
        if (collide) {
            masks[layer] |= 1u << other;
            masks[other] |= 1u << layer;
        } else {
            masks[layer] &= ~(1u << other);
            masks[other] &= ~(1u << layer);
        }
    }
    // Writing the column can alter any row, so all 32 are compared with their earlier values. If
    // layer 4 stops colliding with layer 9 only, rows 4 and 9 differ and `changed` is 0x210.
    // Setting a mask that is already in place reports nothing.
    std::uint32_t changed = 0;
    for (int row = 0; row < 32; ++row) {
        if (W().GetSettings().layerMasks[row] != before[row]) {
            changed |= 1u << row;
        }
    }
    if (changed != 0) {
        W().LayerMatrixChanged(changed);
    }
}

void Physics2D::IgnoreCollision(const Collider2D* collider1, const Collider2D* collider2, bool ignore) {
    if (collider1 == nullptr) {
        throw ArgumentNullException("collider1");
    }
    if (collider2 == nullptr) {
        throw ArgumentNullException("collider2");
    }
    W().SetPairIgnored(*collider1, *collider2, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* collider1, const Collider2D* collider2) {
    // Unlike IgnoreCollision, which throws, asking about a null collider simply answers false.
    if (collider1 == nullptr || collider2 == nullptr) {
        return false;
    }
    return W().IsPairIgnored(*collider1, *collider2);
}

// --- Queries -------------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                LayerMask layerMask) {
    const auto hits = RayHits(origin, direction, distance, MaskFilter(layerMask));
    // The list is sorted, so the front is the nearest hit; a miss gives a default RaycastHit2D.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::size_t Physics2D::Raycast(const Vector2& origin, const Vector2& direction, const ContactFilter2D& filter,
                               std::span<RaycastHit2D> results, float distance) {
    return CopyHits(RayHits(origin, direction, distance, filter), results);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance, LayerMask layerMask) {
    return RayHits(origin, direction, distance, MaskFilter(layerMask));
}

RaycastHit2D Physics2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                   float distance, LayerMask layerMask) {
    const auto hits = CircleHits(origin, radius, direction, distance, MaskFilter(layerMask));
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::size_t Physics2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction,
                                  const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                                  float distance) {
    return CopyHits(CircleHits(origin, radius, direction, distance, filter), results);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, LayerMask layerMask) {
    // A buffer of one ends the search at the first match, which is the first that the broad phase
    // finds and not necessarily the nearest.
    Collider2D* one[1] = {nullptr};
    return OverlapPointInto(point, MaskFilter(layerMask), one) > 0 ? one[0] : nullptr;
}

std::size_t Physics2D::OverlapPoint(const Vector2& point, const ContactFilter2D& filter,
                                    std::span<Collider2D*> results) {
    return OverlapPointInto(point, filter, results);
}

Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, LayerMask layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapCircle(point, radius, MaskFilter(layerMask), one) > 0 ? one[0] : nullptr;
}

std::size_t Physics2D::OverlapCircle(const Vector2& point, float radius, const ContactFilter2D& filter,
                                     std::span<Collider2D*> results) {
    b2CircleShape circle;
    // A negative radius is treated as 0.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.Set(ToB2(point), 0.0f);
    return OverlapShape(circle, xf, filter, results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius,
                                                     LayerMask layerMask) {
    std::vector<Collider2D*> found(64);
    for (;;) {
        const std::size_t count = OverlapCircle(point, radius, MaskFilter(layerMask), found);
        // A full buffer may mean that more colliders were left out, so only a count below the size
        // proves the result complete. With 150 matches the search runs with 64, 128 and then 256
        // slots; exactly 64 matches also cost a second run.
        if (count < found.size()) {
            found.resize(count);
            return found;
        }
        found.resize(found.size() * 2);
    }
}

Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  LayerMask layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapBox(point, size, angle, MaskFilter(layerMask), one) > 0 ? one[0] : nullptr;
}

std::size_t Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  const ContactFilter2D& filter, std::span<Collider2D*> results) {
    b2Transform xf;
    // BoxShape also fills `xf`, so it has to run before OverlapShape uses it.
    const b2PolygonShape box = BoxShape(size, angle, xf, point);
    return OverlapShape(box, xf, filter, results);
}

void Physics2D::SyncTransforms() {
    W().SyncTransforms();
}

}  // namespace engine
