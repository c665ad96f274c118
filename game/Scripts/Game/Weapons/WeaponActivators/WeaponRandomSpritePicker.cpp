/*
 * Draws one index in Start and assigns that sprite; without a renderer or any sprites, nothing is
 * changed.
 */
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponRandomSpritePicker.h"

#include "engine/base/Random.h"

namespace Game::Weapons::WeaponActivators {

void WeaponRandomSpritePicker::Start() {
    if (!rend || sprites.empty()) {
        return;
    }
    rend->SetSprite(
        sprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
}

}  // namespace Game::Weapons::WeaponActivators
