#pragma once

#include <string>

#include "engine/base/StableList.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace engine::skeletal {

class SkeletonRenderer;

// Drives a bone of a rig player from its object's transform: after the animations are applied, the
// bone takes the transform's position and (optionally) rotation, expressed in the rig's space, so
// game code can aim a muzzle or move an IK target by moving a scene object.
class BoneOverride : public ComponentT<BoneOverride> {
public:
    SkeletonRenderer* GetSkeletonRenderer() const noexcept { return _renderer.Get(); }
    void SetSkeletonRenderer(SkeletonRenderer* renderer);
    const std::string& BoneName() const noexcept { return _boneName; }
    void SetBoneName(std::string name) { _boneName = std::move(name); }
    bool OverridePosition() const noexcept { return _position; }
    void SetOverridePosition(bool drive) { _position = drive; }
    bool OverrideRotation() const noexcept { return _rotation; }
    void SetOverrideRotation(bool drive) { _rotation = drive; }

    // Writes the bone's local pose from the transform (parents' world transforms must be current).
    void Drive();
    // The bone's index in the rig, or -1.
    int BoneIndex() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ListRefs(RefVisitor& refs) override;

private:
    friend class SkeletonRenderer;

    Ref<SkeletonRenderer> _renderer;
    std::string _boneName;
    bool _position = true;
    bool _rotation = false;
    ListMembership<BoneOverride> _listed;  // in its renderer's list while enabled
};

}  // namespace engine::skeletal
