#pragma once

#include <string>

#include "engine/scene/ComponentT.h"

namespace Game::Weapons::Utils {

// The weapon id of the object it sits on: the switcher puts one on every weapon root, and spawners
// copy it onto what the weapon creates.
class WeaponIdentifier final : public engine::ComponentT<WeaponIdentifier> {
public:
    const std::string& Identifier() const { return identifier; }
    void Identifier(std::string value) { identifier = std::move(value); }

private:
    std::string identifier;
};

}  // namespace Game::Weapons::Utils
