#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal/AnimationState.h"
#include "engine/anim/skeletal/Skeleton.h"
#include "engine/base/StableList.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/Ref.h"

namespace engine::skeletal {

class BoneFollower;
class BoneOverride;

// The common part of the scene and UI rig players: a skeleton and an animation state made from the
// rig data at Initialize (at wake when the data is set), advanced in the animation phase of every
// frame by the game time step times TimeScale, posed, and then the bone followers placed, so that
// bone transforms are final before the late update. Drawing belongs to the render layer. A timeline
// track may also drive it directly with UpdateAnimation and LateUpdate.
class SkeletonRenderer : public Behaviour {
public:
    ~SkeletonRenderer() override;

    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const noexcept { return _data; }
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) { _data = std::move(data); }
    // Played looped (or not) on track 0 at Initialize when set.
    const std::string& StartingAnimation() const noexcept { return _startingAnimation; }
    void SetStartingAnimation(std::string name) { _startingAnimation = std::move(name); }
    bool StartingLoop() const noexcept { return _startingLoop; }
    void SetStartingLoop(bool loop) { _startingLoop = loop; }

    // nullptr until initialised.
    AnimationState* GetAnimationState() const noexcept { return _state.get(); }
    Skeleton* GetSkeleton() const noexcept { return _skeleton.get(); }
    bool IsValid() const noexcept { return _skeleton != nullptr; }

    // Overall speed of the rig (0 freezes it).
    float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    // Builds the skeleton and state (again when overwrite, or when the data changed).
    void Initialize(bool overwrite = false);
    void ClearState();
    // Advances the state by deltaTime x TimeScale and poses the skeleton (animations, then the bone
    // overrides, then the IK constraints).
    void UpdateAnimation(float deltaTime);
    // Places the bone followers on the current pose (and would hand the pose to drawing).
    void LateUpdate() override;

    // Followers register themselves while enabled.
    void AddFollower(BoneFollower* follower);
    void RemoveFollower(BoneFollower* follower);
    // Overrides register themselves while enabled; they are applied in bone order.
    void AddOverride(BoneOverride* boneOverride);
    void RemoveOverride(BoneOverride* boneOverride);

    // Advances and poses every enabled, initialised rig (the animation phase calls it).
    static void UpdateAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    SkeletonRenderer();
    // A copy shares the rig data and settings; skeleton, state and followers are made anew.
    SkeletonRenderer(const SkeletonRenderer& other);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::string _startingAnimation;
    bool _startingLoop = true;
    float _timeScale = 1.0f;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
    StableList<BoneFollower> _followers;
    StableList<BoneOverride> _overrides;
};

}  // namespace engine::skeletal
