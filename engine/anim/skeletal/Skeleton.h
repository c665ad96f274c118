#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeletal/Bone.h"
#include "engine/anim/skeletal/SkeletonData.h"

namespace engine::skeletal {

// The posed instance of a rig: one Bone per bone of the data, a position and a signed scale (a
// negative x scale mirrors the whole rig, which is how characters flip). Animation states write the
// bones' local poses; UpdateWorldTransform then derives their world transforms.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const noexcept { return *_data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const noexcept { return _data; }

    std::vector<Bone>& Bones() noexcept { return _bones; }
    Bone* BoneAt(int index);
    Bone* FindBone(std::string_view name);
    Bone* RootBone() { return _bones.empty() ? nullptr : &_bones.front(); }

    float ScaleX() const noexcept { return _scaleX; }
    void SetScaleX(float scale) { _scaleX = scale; }
    float ScaleY() const noexcept { return _scaleY; }
    void SetScaleY(float scale) { _scaleY = scale; }
    float X() const noexcept { return _x; }
    void SetX(float x) { _x = x; }
    float Y() const noexcept { return _y; }
    void SetY(float y) { _y = y; }

    // Every bone back to its setup pose (world transforms follow at the next update).
    void SetToSetupPose();
    void SetBonesToSetupPose() { SetToSetupPose(); }
    // World transforms from the local poses, then the IK constraints on top (they change only the
    // world result, never the local pose the animations write).
    void UpdateWorldTransform();

    // A point of skeleton space in the local space of the bone's parent (the skeleton's scaled
    // space for the root), as needed to drive a bone from outside.
    void WorldToParentLocal(const Bone& bone, float worldX, float worldY, float& localX, float& localY) const;
    // The local rotation that turns the bone's x axis towards a skeleton-space direction.
    float WorldDirectionToLocalRotation(const Bone& bone, float directionX, float directionY) const;

private:
    void UpdateBones();
    void ApplyIk(const IkConstraintData& ik);
    // The parent's world matrix (or the skeleton's scale for the root).
    void ParentMatrix(const Bone& bone, float& a, float& b, float& c, float& d, float& x, float& y) const;

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<float> _applied;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _x = 0.0f;
    float _y = 0.0f;
};

}  // namespace engine::skeletal
