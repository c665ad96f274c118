#pragma once

#include <string>

#include "engine/base/StableList.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace engine::skeletal {

class SkeletonRenderer;

// Keeps its object's transform on a bone of a rig player: world position and rotation of the bone
// (through the player's transform), and, with FollowSkeletonFlip, a mirrored x scale while the
// rig is mirrored. Placed by the player right after posing, in the animation phase. It can be
// re-bound to another player (SetSkeletonRenderer) or another bone at any time.
class BoneFollower : public ComponentT<BoneFollower> {
public:
    SkeletonRenderer* GetSkeletonRenderer() const noexcept { return _renderer.Get(); }
    void SetSkeletonRenderer(SkeletonRenderer* renderer);
    const std::string& BoneName() const noexcept { return _boneName; }
    void SetBoneName(std::string name) { _boneName = std::move(name); }
    bool FollowRotation() const noexcept { return _followRotation; }
    void SetFollowRotation(bool follow) { _followRotation = follow; }
    bool FollowSkeletonFlip() const noexcept { return _followFlip; }
    void SetFollowSkeletonFlip(bool follow) { _followFlip = follow; }

    // Moves the transform onto the bone now (nothing without a posed rig or a known bone).
    void Pose();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ListRefs(RefVisitor& refs) override;

private:
    friend class SkeletonRenderer;

    Ref<SkeletonRenderer> _renderer;
    std::string _boneName;
    bool _followRotation = true;
    bool _followFlip = true;
    ListMembership<BoneFollower> _listed;  // in its renderer's list while enabled
};

}  // namespace engine::skeletal
