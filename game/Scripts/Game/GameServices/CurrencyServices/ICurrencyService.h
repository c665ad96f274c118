#pragma once

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceType.h"

namespace Game::GameServices::CurrencyServices {

// The coins ("Soft", the small token) and gems ("Hard", the big token): their amounts, adding (a
// negative amount spends), and an event after every change.
class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;

    // The change of each add, then the type and its new balance.
    engine::Event<float>& OnSmallTokenAmountChanged() { return onSmallTokenAmountChanged; }
    engine::Event<float>& OnBigTokenAmountChanged() { return onBigTokenAmountChanged; }
    engine::Event<BusinessLogic::Models::SimpleResourceType, float>& OnTokenAdded() { return onTokenAdded; }

    virtual float SmallTokenAmount() const = 0;
    virtual float BigTokenAmount() const = 0;
    virtual void AddSmallToken(float amount) {
        AddToken(amount, BusinessLogic::Models::SimpleResourceType::Soft);
    }
    virtual void AddBigToken(float amount) {
        AddToken(amount, BusinessLogic::Models::SimpleResourceType::Hard);
    }
    // Hard goes to AddBigToken, Soft to AddSmallToken; every other type is ignored.
    virtual void AddToken(float amount, BusinessLogic::Models::SimpleResourceType type) = 0;

protected:
    engine::Event<float> onSmallTokenAmountChanged;
    engine::Event<float> onBigTokenAmountChanged;
    engine::Event<BusinessLogic::Models::SimpleResourceType, float> onTokenAdded;
};

}  // namespace Game::GameServices::CurrencyServices

ENGINE_REGISTER_TYPE(Game::GameServices::CurrencyServices::ICurrencyService,
                     "Game.GameServices.CurrencyServices", "ICurrencyService");
