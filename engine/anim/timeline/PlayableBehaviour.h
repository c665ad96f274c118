#pragma once

#include <memory>

#include "engine/anim/timeline/FrameData.h"
#include "engine/anim/timeline/Playable.h"

namespace engine {

class Object;

// The script side of a playable: clip and mixer behaviours derive from it and override the
// callbacks they need. The director drives them: graph start and stop once per build, play and
// pause when a clip becomes active or inactive (and when the director pauses), PrepareFrame and
// ProcessFrame every evaluated frame while active, the latter with the object bound to the track.
// Behaviours are built from a template by copy (Clone), so each graph gets fresh ones.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual std::unique_ptr<PlayableBehaviour> Clone() const = 0;

    virtual void OnPlayableCreate(Playable playable) { (void)playable; }
    virtual void OnPlayableDestroy(Playable playable) { (void)playable; }
    virtual void OnGraphStart(Playable playable) { (void)playable; }
    virtual void OnGraphStop(Playable playable) { (void)playable; }
    virtual void OnBehaviourPlay(Playable playable, const FrameData& info) {
        (void)playable;
        (void)info;
    }
    virtual void OnBehaviourPause(Playable playable, const FrameData& info) {
        (void)playable;
        (void)info;
    }
    virtual void PrepareFrame(Playable playable, const FrameData& info) {
        (void)playable;
        (void)info;
    }
    // playerData is the object bound to the track (a game object or a component), or nullptr.
    virtual void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) {
        (void)playable;
        (void)info;
        (void)playerData;
    }

protected:
    PlayableBehaviour() = default;
    PlayableBehaviour(const PlayableBehaviour&) = default;
    PlayableBehaviour& operator=(const PlayableBehaviour&) = default;
};

// The copy helper every concrete behaviour derives through:
// `class ShakeBehaviour : public PlayableBehaviourT<ShakeBehaviour, TobblePlayableBehaviour>`.
template <class Derived, class Base = PlayableBehaviour>
class PlayableBehaviourT : public Base {
public:
    using Base::Base;

    std::unique_ptr<PlayableBehaviour> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    PlayableBehaviourT() = default;
    PlayableBehaviourT(const PlayableBehaviourT&) = default;
};

}  // namespace engine
