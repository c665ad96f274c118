#pragma once

#include "engine/base/Type.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Purchases/INoAdsPurchase.h"

namespace Game::Purchases {

// The no-ads answer of the hub's purchases service, for the libraries below it.
class NoAdsPurchaseBridge final : public INoAdsPurchase {
public:
    bool IsNoAdsBought() const override {
        return GameServices::GameServicesHub::PurchasesService()->IsNoAdsBought();
    }
};

}  // namespace Game::Purchases

ENGINE_REGISTER_TYPE(Game::Purchases::NoAdsPurchaseBridge, "Game.Purchases", "NoAdsPurchaseBridge",
                     Game::Purchases::INoAdsPurchase);
