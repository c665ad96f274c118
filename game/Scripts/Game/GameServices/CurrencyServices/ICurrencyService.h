#pragma once

#include "engine/base/Type.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::GameServices::CurrencyServices {

// The coins and gems as the weapon models spend them: the amounts of "Soft" and "Hard", and adding
// (a negative amount spends) to one of them.
class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;

    virtual float SmallTokenAmount() const = 0;
    virtual float BigTokenAmount() const = 0;
    virtual void AddToken(float amount, BusinessLogic::Models::SimpleResourceType type) = 0;
};

}  // namespace Game::GameServices::CurrencyServices

ENGINE_REGISTER_TYPE(Game::GameServices::CurrencyServices::ICurrencyService,
                     "Game.GameServices.CurrencyServices", "ICurrencyService");
