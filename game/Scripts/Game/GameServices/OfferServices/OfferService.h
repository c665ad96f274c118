#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/TimeSpan.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/ISubscription.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevelCategories.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferType.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMainUiOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponCategoriesTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IMenuScreenWeaponTabOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/IResultScreenOfferPredicate.h"

namespace Game::BusinessLogic::Base {
class IContextService;
}
namespace Game::BusinessLogic::Models {
class CurrentLevel;
}

namespace Game::GameServices::OfferServices {

// The offers of the player: which to show on the result popup, the two menu tabs and the HUD, and
// the phases of their cells. Each place keeps its predicates in registration order, which is the
// tie-break of equal priorities and the order in which their Check side effects run. A start-up
// service without start-up work (order 101, own class); the application calls Initialize after the
// queue, after the UI and level services.
class OfferService {
public:
    static Modules::General::InitQueueServiceAttribute InitQueueService() {
        return Modules::General::InitQueueServiceAttribute(101,
                                                           Modules::General::Ioc::TypeOf<OfferService>());
    }
    static constexpr int MaxMainUiOffersCount = 2;
    // The promo-link placement whose active unit the social offers need.
    static constexpr const char* PromoPlacement = "periodical_show";
    using OfferType = BusinessLogic::Models::OfferType;
    using LevelChangedMessage = BusinessLogic::Models::CurrentLevelCategories::LevelChangedMessage;

    virtual ~OfferService();

    // Takes the level model, follows its changes and builds the predicates; once.
    void Initialize();

    // Sets the time left in the offer cell's current phase (its configured length times the
    // coefficient, less the time since the cell was last switched on, or off when not activated);
    // true when it has run out.
    virtual bool CheckEndOfferInterval(OfferType offerType, bool activated, engine::TimeSpan& interval,
                                       float coefficient);
    // The offer for the result screen, or at start when isStart is set, leaving out the excluded types
    // (nullptr: none); None when there is nothing to offer.
    virtual OfferType GetResultScreenOfferType(bool isStart, const std::vector<OfferType>* excludedOffers);
    OfferType GetMenuScreenWeaponCategoriesTabOffer();
    OfferType GetMenuScreenWeaponTabOffer();
    // The HUD's offer buttons, best first, at most maxOffersCount.
    virtual std::vector<OfferType> GetMainUiOfferType(int maxOffersCount);
    void ShowStartOffer(OfferType offerType);
    void OnLevelChanged(const std::shared_ptr<LevelChangedMessage>& message);
    // The promo URL of the promo-link fetcher's active priority-promo unit for the placement; empty
    // while there is none.
    virtual std::string ActivePromoUrl(const std::string& placement);

protected:
    // The single choice over a list: the lowest priority among the predicates whose Check holds,
    // the one registered last among equals; excluded types are not asked.
    template <class TPredicate>
    static OfferType Choose(const std::vector<std::shared_ptr<TPredicate>>& predicates,
                            const std::vector<OfferType>* excludedOffers);

    std::vector<std::shared_ptr<Predicates::IResultScreenOfferPredicate>> resultScreenOffers;
    std::vector<std::shared_ptr<Predicates::IMenuScreenWeaponCategoriesTabOfferPredicate>>
        weaponCategoriesTabOffers;
    std::vector<std::shared_ptr<Predicates::IMenuScreenWeaponTabOfferPredicate>> weaponTabOffers;
    std::vector<std::shared_ptr<Predicates::IMainUiOfferPredicate>> mainUiOffers;
    std::set<OfferType> offersShownOnStart;
    std::shared_ptr<BusinessLogic::Models::CurrentLevel> currentLevel;

private:
    void BuildPredicates();

    std::shared_ptr<BusinessLogic::Base::IContextService> context;
    std::shared_ptr<BusinessLogic::MessageBus::ISubscription<LevelChangedMessage>> subscription;
};

}  // namespace Game::GameServices::OfferServices

ENGINE_REGISTER_TYPE(Game::GameServices::OfferServices::OfferService, "Game.GameServices.OfferServices",
                     "OfferService");
