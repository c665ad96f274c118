#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/IEvent.h"

namespace Game::Weapons::WeaponSwitch {

// Announced when a weapon clears the scene; listeners react in their own way.
class OnSceneClear final : public Modules::General::Ioc::IEvent {};

}  // namespace Game::Weapons::WeaponSwitch

ENGINE_REGISTER_TYPE(Game::Weapons::WeaponSwitch::OnSceneClear, "Game.Weapons.WeaponSwitch", "OnSceneClear",
                     Modules::General::Ioc::IEvent);
