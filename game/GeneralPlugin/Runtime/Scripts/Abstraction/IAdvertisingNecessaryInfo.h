/*
 * Supplies purchase state, personal-data deletion and the player's level through getters, with
 * events that announce changes to them.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The game facts the ad manager needs.
class IAdvertisingNecessaryInfo {
public:
    virtual ~IAdvertisingNecessaryInfo() = default;

    virtual bool IsSubscriptionActive() const = 0;
    virtual bool IsNoAdsActive() const = 0;
    // Carries no arguments, so a listener has to call the getters for the new state, unlike
    // OnPlayerLevelUpdate, which passes an int.
    virtual engine::Event<>& OnPurchasesListUpdate() = 0;
    virtual bool IsPersonalDataDeleted() const = 0;
    virtual engine::Event<>& OnPersonalDataDeletingDetect() = 0;
    virtual int CurrentPlayerLevel() const = 0;
    virtual engine::Event<int>& OnPlayerLevelUpdate() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAdvertisingNecessaryInfo, "Modules.General.Abstraction",
                     "IAdvertisingNecessaryInfo");
