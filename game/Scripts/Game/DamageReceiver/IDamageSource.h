#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace Game::DamageReceiver {

// Whatever deals a hit: the weapon id it counts for and where the hit lands.
class IDamageSource {
public:
    virtual ~IDamageSource() = default;

    virtual const std::string& Id() const = 0;
    virtual engine::Vector2 GetDamagePos() const = 0;
};

}  // namespace Game::DamageReceiver
