#pragma once

#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"

namespace Game::Weapons::Typical {

// A weapon part that damages; bound to its weapon before its first contact.
class IDamageItem : public IWeaponItemInitializable {};

}  // namespace Game::Weapons::Typical
