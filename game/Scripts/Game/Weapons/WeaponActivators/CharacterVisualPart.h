#pragma once

#include <memory>
#include <utility>

#include "engine/render/Sprite.h"

namespace Game::Weapons::WeaponActivators {

// One sprite of a character's look, compared by identity.
class CharacterVisualPart {
public:
    explicit CharacterVisualPart(std::shared_ptr<engine::Sprite> sprite) : _sprite(std::move(sprite)) {}
    const std::shared_ptr<engine::Sprite>& Sprite() const noexcept { return _sprite; }

private:
    std::shared_ptr<engine::Sprite> _sprite;
};

}  // namespace Game::Weapons::WeaponActivators
