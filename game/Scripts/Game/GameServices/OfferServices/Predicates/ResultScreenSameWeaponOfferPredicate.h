/*
 * Keeps a run of level changes as state that outlasts a single Check: messages from the bus feed
 * it, and Check only reads it. The object stays subscribed for its whole life, so it has to live
 * as long as the run is to be counted.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/SameWeaponOfferConfig.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevelCategories.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/OfferPredicateBase.h"

namespace Game::BusinessLogic::Base {
class IContextService;
}

namespace Game::GameServices::OfferServices::Predicates {

// The same-weapon offer: after enough level changes in a row with one weapon in the hand (the bare
// finger counts as the same weapon). The counter lives for the run.
class ResultScreenSameWeaponOfferPredicate final : public IResultScreenOfferPredicate, OfferPredicateBase {
public:
    using WeaponConfig = BusinessLogic::Descriptions::OfferDescriptions::SameWeaponOfferConfig;
    using LevelChangedMessage = BusinessLogic::Models::CurrentLevelCategories::LevelChangedMessage;

    // entry must not be null, since Check reads it untested; context may be null, and the counter
    // then stays at 0.
    ResultScreenSameWeaponOfferPredicate(std::shared_ptr<WeaponConfig> entry,
                                         std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel,
                                         std::shared_ptr<BusinessLogic::Base::IContextService> context);
    ~ResultScreenSameWeaponOfferPredicate() override;
    // A copy would share the subscription pointer, and its destructor would end the subscription
    // of the original.
    ResultScreenSameWeaponOfferPredicate(const ResultScreenSameWeaponOfferPredicate&) = delete;
    ResultScreenSameWeaponOfferPredicate& operator=(const ResultScreenSameWeaponOfferPredicate&) = delete;

    int Priority() const override { return config->Priority(); }
    BusinessLogic::Models::OfferType OfferType() const override {
        return BusinessLogic::Models::OfferType::SameWeaponOffer;
    }
    bool Check() override;
    // The start-up answer is the configuration flag alone; the counter plays no part.
    bool CheckStart() override { return config->CanShowOnStart(); }

    int CountKo() const { return countKo; }

private:
    // The message's content is not used; its arrival is what counts.
    void OnLevelChanged(const std::shared_ptr<LevelChangedMessage>& message);
    // No weapon item in the hand, or the one counted.
    bool IsSameWeapon() const;

    // The same entry as config, kept under its derived type for the knock-out interval.
    std::shared_ptr<WeaponConfig> sameWeapon;
    // Held so that the destructor can still reach the bus it subscribed on.
    std::shared_ptr<BusinessLogic::Base::IContextService> bus;
    std::shared_ptr<BusinessLogic::MessageBus::ISubscription<LevelChangedMessage>> subscription;
    // 0 until the first level change and at least 1 from then on; Check does not reset it.
    int countKo = 0;
    // Empty until a level change finds a weapon in the hand.
    std::optional<std::string> lastWeaponId;
};

}  // namespace Game::GameServices::OfferServices::Predicates
