/*
 * Turns this object's place in the scene into the local pose of one bone. While enabled, the
 * component is registered with the renderer it holds, and re-binding moves that registration.
 * Drive goes from scene to skeleton space through the rig's transform, then through the skeleton
 * into the space of the bone's parent.
 */
#include "engine/anim/skeletal/BoneOverride.h"

#include <cmath>

#include "engine/anim/skeletal/SkeletonRenderer.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefVisitor.h"

namespace engine::skeletal {

void BoneOverride::SetSkeletonRenderer(SkeletonRenderer* renderer) {
    if (_renderer == renderer) {
        return;
    }
    if (IsActiveAndEnabled() && _renderer) {
        _renderer->RemoveOverride(this);
    }
    _renderer = Ref<SkeletonRenderer>(renderer);
    if (IsActiveAndEnabled() && renderer != nullptr) {
        renderer->AddOverride(this);
    }
}

void BoneOverride::OnEnable() {
    if (SkeletonRenderer* renderer = _renderer.Get()) {
        renderer->AddOverride(this);
    }
}

void BoneOverride::OnDisable() {
    if (SkeletonRenderer* renderer = _renderer.Get()) {
        renderer->RemoveOverride(this);
    }
}

int BoneOverride::BoneIndex() const {
    SkeletonRenderer* renderer = _renderer.Get();
    if (renderer == nullptr || !renderer->IsValid()) {
        return -1;
    }
    return renderer->GetSkeleton()->Data().FindBoneIndex(_boneName);
}

// Only the local pose is written; the bone's world transform stays as it was until the skeleton is
// updated again. A missing rig or bone leaves the pose alone.
void BoneOverride::Drive() {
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
    if (_position) {
        const Vector3 local = rig.InverseTransformPoint(self.Position());
        float x = 0.0f;
        float y = 0.0f;
        skeleton.WorldToParentLocal(*bone, local.x, local.y, x, y);
        bone->SetX(x);
        bone->SetY(y);
    }
    if (_rotation) {
        // A direction is converted instead of an angle, so that turned or mirrored parents are
        // taken into account.
        const Vector3 axis = rig.InverseTransformDirection(self.Right());
        bone->SetRotation(skeleton.WorldDirectionToLocalRotation(*bone, axis.x, axis.y));
    }
}

void BoneOverride::ListRefs(RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(_renderer);
}

}  // namespace engine::skeletal
