#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleBloodConfig.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {
class WeaponEffectsConfig;
}
namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::Blood {

// One way a weapon's hit makes blood; the weapon's blood handler runs its settings in order. Both
// forms do nothing here.
class WeaponBloodSetting : public engine::Behaviour {
public:
    using WeaponEffectsConfig = BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig;

    // The weapon's effects record (its blood type).
    std::shared_ptr<const WeaponEffectsConfig> effectsConfig;

    virtual void EmitBlood(TobbleModule::Parts::TobbleSkeletonPart& /*part*/) {}
    virtual void EmitBlood(const engine::Vector2& /*position*/) {}

protected:
    // The character's blood configuration, through the configs service; none without one.
    static std::shared_ptr<TobbleModule::Configs::TobbleBloodConfig> CharacterBloodConfig() {
        const auto configs = GameServices::GameServicesHub::ConfigsService();
        const auto characters = configs ? configs->CharacterConfigsContainer() : nullptr;
        return characters ? characters->BloodConfig().Get() : nullptr;
    }

    WeaponBloodSetting() = default;
    WeaponBloodSetting(const WeaponBloodSetting&) = default;
};

}  // namespace Game::Weapons::Blood
