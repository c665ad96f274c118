/*
 * Turns local bone poses into skeleton-space matrices and bends chains towards IK targets.
 * UpdateWorldTransform copies the local rotations to _applied and computes the bones from it, then
 * lets each constraint change _applied and computes them again, so constraints leave the local
 * pose untouched. The conversions from skeleton space back to a parent's space read the parents'
 * current matrices and need an update to have run first.
 */
#include "engine/anim/skeletal/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Exceptions.h"

namespace engine::skeletal {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void Bone::SetToSetupPose() {
    _x = _data->x;
    _y = _data->y;
    _rotation = _data->rotation;
    _scaleX = _data->scaleX;
    _scaleY = _data->scaleY;
}

float Bone::WorldRotationX() const {
    return std::atan2(_c, _a) * RadToDeg;
}
float Bone::WorldScaleX() const {
    return std::sqrt(_a * _a + _c * _c);
}
float Bone::WorldScaleY() const {
    return std::sqrt(_b * _b + _d * _d);
}

void Bone::LocalToWorld(float localX, float localY, float& worldX, float& worldY) const {
    worldX = _a * localX + _b * localY + _worldX;
    worldY = _c * localX + _d * localY + _worldY;
}

// The local matrix scales first, then rotates: 90 degrees with scale x 2 gives an x axis of (0,
// 2). Roots take the skeleton's position and scale; children get them through the parent's matrix,
// which must already be computed.
void Bone::UpdateWorldTransform(float rotation, float skeletonX, float skeletonY, float scaleX,
                                float scaleY) {
    const float r = rotation * DegToRad;
    const float cosR = std::cos(r);
    const float sinR = std::sin(r);
    const float la = cosR * _scaleX;
    const float lb = -sinR * _scaleY;
    const float lc = sinR * _scaleX;
    const float ld = cosR * _scaleY;
    if (_parent == nullptr) {
        _a = la * scaleX;
        _b = lb * scaleX;
        _c = lc * scaleY;
        _d = ld * scaleY;
        _worldX = _x * scaleX + skeletonX;
        _worldY = _y * scaleY + skeletonY;
        return;
    }
    const Bone& p = *_parent;
    _worldX = p._a * _x + p._b * _y + p._worldX;
    _worldY = p._c * _x + p._d * _y + p._worldY;
    _a = p._a * la + p._b * lc;
    _b = p._a * lb + p._b * ld;
    _c = p._c * la + p._d * lc;
    _d = p._c * lb + p._d * ld;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    if (!_data) {
        throw ArgumentNullException("data");
    }
    _bones.reserve(_data->Bones().size());  // parents are referenced by address: no reallocation
    // A bone's parent index has to be lower than its own, both for this lookup and for
    // UpdateBones, which goes through the list once.
    for (const BoneData& bone : _data->Bones()) {
        Bone* parent = bone.parent >= 0 ? &_bones[static_cast<std::size_t>(bone.parent)] : nullptr;
        _bones.emplace_back(bone, parent);
    }
    UpdateWorldTransform();
}

Bone* Skeleton::BoneAt(int index) {
    if (index < 0 || index >= static_cast<int>(_bones.size())) {
        return nullptr;
    }
    return &_bones[static_cast<std::size_t>(index)];
}

Bone* Skeleton::FindBone(std::string_view name) {
    return BoneAt(_data->FindBoneIndex(name));
}

void Skeleton::SetToSetupPose() {
    for (Bone& bone : _bones) {
        bone.SetToSetupPose();
    }
}

void Skeleton::UpdateBones() {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        _bones[i].UpdateWorldTransform(_applied[i], _x, _y, _scaleX, _scaleY);
    }
}

void Skeleton::UpdateWorldTransform() {
    _applied.resize(_bones.size());
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        _applied[i] = _bones[i].Rotation();
    }
    UpdateBones();
    // Constraints run in list order, and the recompute lets each one see the result of those
    // before it.
    for (const IkConstraintData& ik : _data->IkConstraints()) {
        ApplyIk(ik);
        UpdateBones();
    }
}

// A root's parent space is the skeleton's own scale and position, matching the root case in
// Bone::UpdateWorldTransform.
void Skeleton::ParentMatrix(const Bone& bone, float& a, float& b, float& c, float& d, float& x,
                            float& y) const {
    if (const Bone* parent = bone.Parent()) {
        a = parent->A();
        b = parent->B();
        c = parent->C();
        d = parent->D();
        x = parent->WorldX();
        y = parent->WorldY();
    } else {
        a = _scaleX;
        b = 0.0f;
        c = 0.0f;
        d = _scaleY;
        x = _x;
        y = _y;
    }
}

// Inverts the parent's matrix. For a parent turned 90 degrees at (10, 0), world (10, 5) becomes
// local (5, 0). A parent scaled flat has no inverse, and the result is (0, 0).
void Skeleton::WorldToParentLocal(const Bone& bone, float worldX, float worldY, float& localX,
                                  float& localY) const {
    float a, b, c, d, x, y;
    ParentMatrix(bone, a, b, c, d, x, y);
    const float det = a * d - b * c;
    if (det == 0.0f) {
        localX = localY = 0.0f;
        return;
    }
    const float dx = worldX - x;
    const float dy = worldY - y;
    localX = (d * dx - b * dy) / det;
    localY = (a * dy - c * dx) / det;
}

// Uses the same inverse without the parent's position, as a direction has none. Its length does
// not matter to atan2.
float Skeleton::WorldDirectionToLocalRotation(const Bone& bone, float directionX, float directionY) const {
    float a, b, c, d, x, y;
    ParentMatrix(bone, a, b, c, d, x, y);
    const float det = a * d - b * c;
    if (det == 0.0f) {
        return bone.Rotation();
    }
    float lx = (d * directionX - b * directionY) / det;
    float ly = (a * directionY - c * directionX) / det;
    // A bone scaled negatively along x points its axis the other way.
    if (bone.ScaleX() < 0.0f) {
        lx = -lx;
        ly = -ly;
    }
    return std::atan2(ly, lx) * RadToDeg;
}

void Skeleton::ApplyIk(const IkConstraintData& ik) {
    Bone* target = BoneAt(ik.target);
    if (target == nullptr || ik.mix <= 0.0f) {
        return;
    }
    const auto mixInto = [&](int index, float rotation) {
        float& applied = _applied[static_cast<std::size_t>(index)];
        // The remainder takes the shorter way round: from 170 to -170 is +20, so a mix of 0.5 ends
        // at 180.
        applied += std::remainder(rotation - applied, 360.0f) * ik.mix;
    };
    const float tx = target->WorldX();
    const float ty = target->WorldY();
    Bone& first = _bones[static_cast<std::size_t>(ik.bones[0])];
    if (ik.bones.size() == 1) {
        mixInto(ik.bones[0], WorldDirectionToLocalRotation(first, tx - first.WorldX(), ty - first.WorldY()));
        return;
    }
    Bone& child = _bones[static_cast<std::size_t>(ik.bones[1])];
    // Lengths in skeleton space: parent to child origin, and the child's own length.
    const float l1 = std::hypot(child.WorldX() - first.WorldX(), child.WorldY() - first.WorldY());
    const float l2 = child.Data().length * child.WorldScaleX();
    const float dx = tx - first.WorldX();
    const float dy = ty - first.WorldY();
    float distance = std::hypot(dx, dy);
    if (l1 <= 0.0f || distance <= 0.0f) {
        return;
    }
    // Keeps the target within reach. With lengths 3 and 2, a target at 9 counts as 5, which makes
    // the angle 0 and the chain straight.
    distance = std::clamp(distance, std::abs(l1 - l2) + 1e-4f, l1 + l2);
    // Law of cosines for the angle at the first bone: lengths 3 and 4 with distance 5 give 0.6,
    // about 53 degrees.
    const float cosAngle =
        std::clamp((l1 * l1 + distance * distance - l2 * l2) / (2.0f * l1 * distance), -1.0f, 1.0f);
    // The bend keeps its sense relative to the rig when the rig is mirrored.
    float pa, pb, pc, pd, px, py;
    ParentMatrix(first, pa, pb, pc, pd, px, py);
    const float mirror = pa * pd - pb * pc < 0.0f ? -1.0f : 1.0f;
    const float bend = (ik.bendPositive ? 1.0f : -1.0f) * mirror;
    const float upper = std::atan2(dy, dx) + bend * std::acos(cosAngle);
    // Turn the parent so that its child's origin lies along `upper`.
    const float offset = std::atan2(child.Y() * first.ScaleY(), child.X() * first.ScaleX()) * RadToDeg;
    // The child's origin need not lie on the first bone's x axis: at (10, 10) with unit scale it
    // is 45 degrees off, which is subtracted.
    mixInto(ik.bones[0], WorldDirectionToLocalRotation(first, std::cos(upper), std::sin(upper)) - offset);
    // The child has to be aimed from its new origin, which the first bone's turn has just moved.
    UpdateBones();
    mixInto(ik.bones[1], WorldDirectionToLocalRotation(child, tx - child.WorldX(), ty - child.WorldY()));
}

}  // namespace engine::skeletal
