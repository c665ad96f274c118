#pragma once

#include "engine/base/Type.h"

namespace Game::Purchases {

// The one fact of the purchases service that the libraries below it ask for: whether the no-ads
// purchase was made. They find it in the service locator, where the application start registers
// NoAdsPurchaseBridge; without it (before the start-up, in tests of those libraries) they count
// no-ads as not bought.
class INoAdsPurchase {
public:
    virtual ~INoAdsPurchase() = default;

    virtual bool IsNoAdsBought() const = 0;
};

}  // namespace Game::Purchases

ENGINE_REGISTER_TYPE(Game::Purchases::INoAdsPurchase, "Game.Purchases", "INoAdsPurchase");
