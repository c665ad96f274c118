#pragma once

namespace Common::Physics2D {

// Told by a contact relay when particles of a relay's particle system meet its trigger volumes.
class IParticleTrigger {
public:
    virtual ~IParticleTrigger() = default;

    virtual void OnParticleTriggerEnter() = 0;
};

}  // namespace Common::Physics2D
