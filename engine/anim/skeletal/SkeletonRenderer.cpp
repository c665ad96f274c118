/*
 * Runs rigs frame by frame. Enabled renderers put themselves in a shared list, and UpdateAll walks
 * it, advancing and posing each rig before placing its followers. Skeleton and animation state are
 * built together by Initialize and dropped together by ClearState, so checking the skeleton alone
 * tells whether both exist.
 */
#include "engine/anim/skeletal/SkeletonRenderer.h"

#include <algorithm>
#include <exception>

#include "engine/anim/AnimationPhase.h"
#include "engine/anim/skeletal/BoneFollower.h"
#include "engine/anim/skeletal/BoneOverride.h"
#include "engine/base/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"

namespace engine::skeletal {

namespace {
// Holds raw pointers, so a renderer must leave the list before it dies; OnDisable and the
// destructor both see to that.
std::vector<SkeletonRenderer*>& Active() {
    static std::vector<SkeletonRenderer*> renderers;
    return renderers;
}
}  // namespace

SkeletonRenderer::SkeletonRenderer() {
    AnimationPhase::Install();
}

// The copy is not valid until its own Initialize runs.
SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& other)
    : Behaviour(other),
      _data(other._data),
      _startingAnimation(other._startingAnimation),
      _startingLoop(other._startingLoop),
      _timeScale(other._timeScale) {}

SkeletonRenderer::~SkeletonRenderer() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

void SkeletonRenderer::Initialize(bool overwrite) {
    if (!_data) {
        ClearState();
        return;
    }
    // The skeleton remembers the data it was built from, so assigning another asset triggers a
    // rebuild here even without overwrite.
    if (IsValid() && !overwrite && &_skeleton->Data() == _data.get()) {
        return;
    }
    // A rebuild invalidates pointers previously obtained from GetSkeleton and GetAnimationState.
    _skeleton = std::make_unique<Skeleton>(_data);
    _state = std::make_unique<AnimationState>(_data);
    if (!_startingAnimation.empty()) {
        _state->SetAnimation(0, _startingAnimation, _startingLoop);
    }
    // The first frame shows the pose at time 0.
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
}

void SkeletonRenderer::ClearState() {
    _state.reset();
    _skeleton.reset();
}

void SkeletonRenderer::UpdateAnimation(float deltaTime) {
    if (!IsValid()) {
        return;
    }
    _state->Update(deltaTime * _timeScale);
    if (!IsValid()) {
        return;  // an event handler cleared the rig
    }
    _state->Apply(*_skeleton);
    // World transforms are brought up to date first so that overrides see this frame's pose; the
    // update at the end takes in what they changed.
    if (!_overrides.Empty()) {
        _skeleton->UpdateWorldTransform();
        // Handles: an override may disable or destroy another one while it drives its bone.
        std::vector<Ref<BoneOverride>> overrides;
        overrides.reserve(_overrides.Size());
        _overrides.ForEach([&](BoneOverride& o) { overrides.emplace_back(&o); });
        // Parents have lower indices than their children, so a parent's override runs first.
        // Overrides on bones 5, 2, 2 run as 2, 2, 5, the equal ones in list order.
        std::stable_sort(overrides.begin(), overrides.end(),
                         [](const Ref<BoneOverride>& a, const Ref<BoneOverride>& b) {
                             return a->BoneIndex() < b->BoneIndex();
                         });
        for (const Ref<BoneOverride>& o : overrides) {
            if (BoneOverride* live = o.Get(); live != nullptr && live->_listed.IsListedIn(_overrides)) {
                live->Drive();
            }
        }
    }
    _skeleton->UpdateWorldTransform();
}

void SkeletonRenderer::LateUpdate() {
    if (!IsValid()) {
        return;
    }
    _followers.ForEach([](BoneFollower& follower) { follower.Pose(); });
}

void SkeletonRenderer::AddFollower(BoneFollower* follower) {
    if (follower != nullptr) {
        follower->_listed.Join(_followers, *follower);
    }
}

// The membership test keeps a follower that has since joined another renderer from being pulled
// out of that one.
void SkeletonRenderer::RemoveFollower(BoneFollower* follower) {
    if (follower != nullptr && follower->_listed.IsListedIn(_followers)) {
        follower->_listed.Leave();
    }
}

void SkeletonRenderer::AddOverride(BoneOverride* boneOverride) {
    if (boneOverride != nullptr) {
        boneOverride->_listed.Join(_overrides, *boneOverride);
    }
}

void SkeletonRenderer::RemoveOverride(BoneOverride* boneOverride) {
    if (boneOverride != nullptr && boneOverride->_listed.IsListedIn(_overrides)) {
        boneOverride->_listed.Leave();
    }
}

void SkeletonRenderer::Awake() {
    Initialize(false);
}

void SkeletonRenderer::OnEnable() {
    Active().push_back(this);
}

void SkeletonRenderer::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

// Works on a snapshot of handles, because callbacks may enable, disable or destroy renderers
// during the pass. One enabled meanwhile waits for the next pass.
void SkeletonRenderer::UpdateAll() {
    std::vector<Ref<SkeletonRenderer>> snapshot(Active().begin(), Active().end());
    const float delta = Time::DeltaTime();
    for (const Ref<SkeletonRenderer>& renderer : snapshot) {
        SkeletonRenderer* live = renderer.Get();
        if (live == nullptr || !live->IsActiveAndEnabled()) {
            continue;
        }
        // An exception costs only this rig the rest of its step; the others still run.
        try {
            live->UpdateAnimation(delta);
            live->LateUpdate();
        } catch (const std::exception& error) {
            Log::Exception(error, "'" + live->Name() + "' SkeletonRenderer");
        }
    }
}

}  // namespace engine::skeletal
