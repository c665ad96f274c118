/*
 * Reads and changes the player's two token balances, which live in the context's resource
 * collection; the service itself keeps no copy. The adders share one routine that changes the
 * model first and then raises the events. Reads take a separate, tolerant path that answers 0
 * where the adding path throws for a missing context.
 */
#include "game/Scripts/Game/GameServices/CurrencyServices/CurrencyService.h"

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"

namespace Game::GameServices::CurrencyServices {

namespace {

constexpr const char* SoftKey = "Soft";
constexpr const char* HardKey = "Hard";
constexpr const char* ResourcesKey = "SimpleResources";

}  // namespace

std::shared_ptr<BusinessLogic::Models::SimpleResourceCollection> CurrencyService::Resources() {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        throw engine::InvalidOperationException("The player data is not registered");
    }
    return context->GetChild<BusinessLogic::Models::SimpleResourceCollection>(ResourcesKey);
}

float CurrencyService::Amount(const char* key) {
    const auto context = Modules::General::Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        return 0.0f;
    }
    const auto resources = context->GetChild<BusinessLogic::Models::SimpleResourceCollection>(ResourcesKey);
    std::shared_ptr<BusinessLogic::Models::SimpleResource> resource;
    if (!resources || !resources->TryGetChild(key, resource)) {
        return 0.0f;
    }
    return resource->Amount();
}

float CurrencyService::SmallTokenAmount() const {
    return Amount(SoftKey);
}

float CurrencyService::BigTokenAmount() const {
    return Amount(HardKey);
}

void CurrencyService::AddSmallToken(float amount) {
    Add(SoftKey, amount, onSmallTokenAmountChanged, BusinessLogic::Models::SimpleResourceType::Soft);
}

void CurrencyService::AddBigToken(float amount) {
    Add(HardKey, amount, onBigTokenAmountChanged, BusinessLogic::Models::SimpleResourceType::Hard);
}

// The base class adders forward to this method, and this method forwards back to the adders. The
// overrides of both adders in this class end that circle; without them a call would recurse
// endlessly.
void CurrencyService::AddToken(float amount, BusinessLogic::Models::SimpleResourceType type) {
    switch (type) {
        case BusinessLogic::Models::SimpleResourceType::Hard:
            AddBigToken(amount);
            break;
        case BusinessLogic::Models::SimpleResourceType::Soft:
            AddSmallToken(amount);
            break;
        default:
            break;
    }
}

// An exception from the lookup or the change leaves both events unraised. With a balance of 10 and
// an amount of -3, the first event carries -3 and the second carries 7.
void CurrencyService::Add(const char* key, float amount, engine::Event<float>& changed,
                          BusinessLogic::Models::SimpleResourceType type) {
    Resources()->Change(key, amount);
    changed.Invoke(amount);
    onTokenAdded.Invoke(type, Amount(key));
}

}  // namespace Game::GameServices::CurrencyServices
