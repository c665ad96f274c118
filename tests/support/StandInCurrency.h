#pragma once

#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"

namespace TobbleTestSupport {

// The coins and gems as two plain amounts; an add changes the amount and, when the stand-in is made
// announcing, raises OnTokenAdded with the type and the new balance (as the game's service does).
class StandInCurrency final : public Game::GameServices::CurrencyServices::ICurrencyService {
public:
    explicit StandInCurrency(bool announcesAdds = false) : announces(announcesAdds) {}

    float SmallTokenAmount() const override { return soft; }
    float BigTokenAmount() const override { return hard; }
    void AddToken(float amount, Game::BusinessLogic::Models::SimpleResourceType type) override {
        float& value = type == Game::BusinessLogic::Models::SimpleResourceType::Soft ? soft : hard;
        value += amount;
        if (announces) {
            OnTokenAdded().Invoke(type, value);
        }
    }

    float soft = 0.0f;
    float hard = 0.0f;

private:
    bool announces;
};

}  // namespace TobbleTestSupport
