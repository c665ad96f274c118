#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageBloodService.h"

namespace Game::GameServices::BloodServices {

// The blood switch as marks and blood read it, from the registered blood service (refused without
// one).
class DamageBloodBridge final : public TobbleModule::IDamageBloodService {
public:
    bool CanApplyBlood(const std::string& kind) const override {
        const auto blood = GameServicesHub::BloodService();
        return blood && blood->CanApplyBlood(kind);
    }
};

}  // namespace Game::GameServices::BloodServices

ENGINE_REGISTER_TYPE(Game::GameServices::BloodServices::DamageBloodBridge, "Game.GameServices.BloodServices",
                     "DamageBloodBridge", Game::TobbleModule::IDamageBloodService);
