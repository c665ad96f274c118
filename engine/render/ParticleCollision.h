#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"

namespace engine {

class Component;
class GameObject;

// One particle hitting a collider in the last simulation step.
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;  // the particle's velocity before the hit
    Component* collider = nullptr;
};

// The world queries particle collisions use. The physics layer installs its implementation with
// ParticleCollisionWorld::Set; without one, collision modules do nothing.
class IParticleCollisionWorld {
public:
    struct Hit {
        Vector3 point;
        Vector3 normal;
        Component* collider = nullptr;
    };
    virtual ~IParticleCollisionWorld() = default;
    // The first collider on the segment from..to in the layers, if any.
    virtual bool Linecast(const Vector3& from, const Vector3& to, LayerMask layers, Hit& hit) = 0;
};

// Receives particle collisions: behaviours on the particle system's object and on the hit
// collider's object that implement it are told once per step and collider.
class IParticleCollisionHandler {
public:
    virtual ~IParticleCollisionHandler() = default;
    virtual void OnParticleCollision(GameObject& other) = 0;
};

class ParticleCollisionWorld {
public:
    static IParticleCollisionWorld* Get() noexcept;
    // Not owned; nullptr removes it.
    static void Set(IParticleCollisionWorld* world) noexcept;
};

}  // namespace engine
