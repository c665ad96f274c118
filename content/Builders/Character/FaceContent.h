#pragma once

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Game::TobbleModule::Components {
class TobbleFaceDataComponent;
}

namespace Content {

// The face's moving parts on the character template: its timeline director with the voice and mouth
// bindings and both marker listeners, the mouth's sprite library, resolver and pulsing animator.
class FaceContent {
public:
    static void Build(engine::GameObject& root, engine::GameObject& mouth,
                      engine::SpriteRenderer& mouthRenderer,
                      Game::TobbleModule::Components::TobbleFaceDataComponent& face);
    // The game's character-timeline types, before any face timeline is read.
    static void Register();
};

}  // namespace Content
