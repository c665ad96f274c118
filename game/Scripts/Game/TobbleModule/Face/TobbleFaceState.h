#pragma once

namespace Game::TobbleModule {

class TobbleFace;

// One state of the face; the face calls these hooks, which do nothing here.
class TobbleFaceState {
public:
    explicit TobbleFaceState(TobbleFace& owner) : face(owner) {}
    virtual ~TobbleFaceState() = default;

    virtual void Start() {}
    virtual void CustomUpdate(float deltaTime) { (void)deltaTime; }
    virtual void Exit() {}
    virtual void GetDamage() {}

protected:
    TobbleFace& face;
};

}  // namespace Game::TobbleModule
