#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "engine/scene/Behaviour.h"

namespace Game::Scenes {

// The view of a scene: the start-up asks the active scene's view to initialise once every service
// is up, and the view runs that scene's launch flow.
class SceneBaseView : public engine::Behaviour {
public:
    using ReadyHandler = engine::Delegate<void()>;

    virtual void AddOnSceneViewReady(ReadyHandler handler) = 0;
    virtual void RemoveOnSceneViewReady(const ReadyHandler& handler) = 0;
    virtual void InitializeScene() = 0;
    // Switches sound and voice off (which saves both switches) and stops game time.
    virtual void SetPause();

    // True once the scene's launch flow has reached play.
    bool Initialized() const noexcept { return initialized; }

protected:
    void SetInitialized(bool value) noexcept { initialized = value; }

private:
    bool initialized = false;
};

}  // namespace Game::Scenes

ENGINE_REGISTER_TYPE(Game::Scenes::SceneBaseView, "Game.Scenes", "SceneBaseView");
