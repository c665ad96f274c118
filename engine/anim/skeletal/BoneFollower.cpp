/*
 * Copies a bone's posed place in the rig onto this object's transform. While enabled, the
 * component is registered with its renderer, and a change of renderer moves that registration
 * along. Pose reads the bone's world transform, so the skeleton has to be updated first.
 */
#include "engine/anim/skeletal/BoneFollower.h"

#include <cmath>

#include "engine/anim/skeletal/SkeletonRenderer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace engine::skeletal {

void BoneFollower::SetSkeletonRenderer(SkeletonRenderer* renderer) {
    if (_renderer == renderer) {
        return;
    }
    // The old renderer must be told before the reference changes. A disabled follower is in no
    // list; OnEnable adds it later.
    if (IsActiveAndEnabled() && _renderer) {
        _renderer->RemoveFollower(this);
    }
    _renderer = Ref<SkeletonRenderer>(renderer);
    if (IsActiveAndEnabled() && renderer != nullptr) {
        renderer->AddFollower(this);
    }
}

void BoneFollower::OnEnable() {
    if (SkeletonRenderer* renderer = _renderer.Get()) {
        renderer->AddFollower(this);
    }
}

void BoneFollower::OnDisable() {
    if (SkeletonRenderer* renderer = _renderer.Get()) {
        renderer->RemoveFollower(this);
    }
}

void BoneFollower::Pose() {
    SkeletonRenderer* renderer = _renderer.Get();
    if (renderer == nullptr || !renderer->IsValid()) {
        return;
    }
    Skeleton& skeleton = *renderer->GetSkeleton();
    Bone* bone = skeleton.FindBone(_boneName);
    if (bone == nullptr) {
        return;
    }
    Transform& rig = renderer->GetTransform();
    Transform& self = GetTransform();
    const Vector3 local(bone->WorldX(), bone->WorldY(), 0.0f);
    const Vector3 world = rig.TransformPoint(local);
    if (_followRotation) {
        self.SetPositionAndRotation(world, rig.Rotation() * Quaternion::EulerZ(bone->WorldRotationX()));
    } else {
        self.SetPosition(world);
    }
    if (_followFlip) {
        // Only a single negative axis mirrors; two make a half turn. With ScaleX -1 an unrotated
        // bone's x axis points at 180 degrees, and that rotation also turns y over, so y is
        // negated to point up again.
        const float sign = skeleton.ScaleX() * skeleton.ScaleY() < 0.0f ? -1.0f : 1.0f;
        Vector3 scale = self.LocalScale();
        if ((scale.y < 0.0f) != (sign < 0.0f)) {
            scale.y = -scale.y;
            self.SetLocalScale(scale);
        }
    }
}

void BoneFollower::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_renderer);
}

}  // namespace engine::skeletal
