#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/ControlLoopBehaviour.h"

namespace Game::TobbleModule {

class Tobble;
namespace Parts {
class TobbleSkeletonPart;
}

// Pulls the body down while it is above the arena's roof line and no finger holds a part.
class TobbleAdditionalGravity : public Basement::ZuvekFramework::AppEngine::ControlLoopBehaviour {
public:
    static constexpr float GravityValue = 1000.0f;

    explicit TobbleAdditionalGravity(Tobble* owner) : tobble(owner) {}

    void Setup(Parts::TobbleSkeletonPart* gravityPart);
    void SetEnabled(bool enabled);
    bool IsPlaying() const { return callActions(); }
    // One frame's work (the UPDATE loop calls it while playing).
    void CustomUpdate();

private:
    Tobble* tobble;
    Parts::TobbleSkeletonPart* gravityPart = nullptr;
};

}  // namespace Game::TobbleModule
