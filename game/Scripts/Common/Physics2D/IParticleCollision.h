#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace Common::Physics2D {

// Told by a contact relay when a particle of a relay's particle system hits an object.
class IParticleCollision {
public:
    virtual ~IParticleCollision() = default;

    virtual void OnParticleCollision(engine::GameObject& other) = 0;
};

}  // namespace Common::Physics2D
