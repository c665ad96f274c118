/*
 * Decides which offer each screen shows. Initialize fetches the context and the current level,
 * then fills four lists of predicates: for the result screen, the weapon categories tab, the
 * weapon tab and the main UI. The getters ask the predicates of their list whether they apply and
 * pick by priority, the smallest number first. An offer handed out for a start request is
 * remembered and held back from the result screen until the level changes. Apart from the lists,
 * CheckEndOfferInterval measures how much of a cell's current phase is left.
 */
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/PromoFetchPlugin/Runtime/Scripts/ZkPromoFetchManager.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/BusinessLogic/Models/CheckedClock.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MainUiSlotsRouletteOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MainUiTryForFreeWeaponRewardedVideoPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenBlockedCouponOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenBloodOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenCouponOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenDailyRewardOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenMasterPackOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenPremiumOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenStartPackOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenBloodOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenCouponOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenGetFreeWeaponInstagramPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenGetPercentWeaponPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenMasterPackOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenRateUsOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenSameWeaponOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenSocialOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenSpecialOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenStartPackOfferPredicate.h"

namespace Game::GameServices::OfferServices {

using BusinessLogic::Models::OfferTypeNames;
using Modules::General::Services;

namespace {

bool Contains(const std::vector<BusinessLogic::Models::OfferType>* list,
              BusinessLogic::Models::OfferType type) {
    // A null list means that nothing is excluded.
    return list && std::find(list->begin(), list->end(), type) != list->end();
}

// Looks the configuration up afresh on each call and gives null when the configs service, the
// container or the entry is missing, so callers need a single check.
std::shared_ptr<BusinessLogic::Descriptions::OfferDescriptions::OfferConfigBase> Entry(
    BusinessLogic::Models::OfferType type) {
    const auto configs = Services::GetService<ConfigServices::IConfigsService>();
    const auto container = configs ? configs->OffersConfigsContainer() : nullptr;
    if (!container) {
        return nullptr;
    }
    const auto& entries = container->OfferConfigs().Dictionary();
    const auto* found = entries.Find(type);
    return found ? *found : nullptr;
}

// The context is a bare pointer used only during the call, so the caller keeps its owner alive; a
// null one gives a null cell.
std::shared_ptr<BusinessLogic::Models::OfferModel> Cell(BusinessLogic::Base::IContextService* context,
                                                        BusinessLogic::Models::OfferType type) {
    const auto cells =
        context ? context->GetChild<BusinessLogic::Models::OfferCollection>("Player", "Offers") : nullptr;
    return cells ? cells->TryGetChild(OfferTypeNames::Name(type)) : nullptr;
}

}  // namespace

OfferService::~OfferService() {
    if (context && subscription) {
        context->MessageBus().UnSubscribe<LevelChangedMessage>(subscription);
    }
}

void OfferService::Initialize() {
    // A stored context marks the service as set up. Running on would subscribe a second time and
    // push the predicates into their lists again.
    if (context) {
        return;
    }
    context = Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        engine::Log::Warning("[OfferService] IContextService is not registered; nothing is offered");
        return;
    }
    // The predicates are handed currentLevel when they are built, so it has to be fetched before
    // BuildPredicates runs.
    currentLevel = context->GetChild<BusinessLogic::Models::CurrentLevel>("CurrentLevel");
    subscription = context->MessageBus().Subscribe<LevelChangedMessage>(
        BusinessLogic::MessageBus::MessageBus::Handler<LevelChangedMessage>(this,
                                                                            &OfferService::OnLevelChanged));
    BuildPredicates();
}

// Fills the four lists with the predicates whose data is present. The order within a list counts
// when priorities are equal: Choose takes the last of them, while GetMainUiOfferType puts the
// first ahead. Moving a block can therefore change which offer is shown.
void OfferService::BuildPredicates() {
    using OT = BusinessLogic::Models::OfferType;
    namespace OD = BusinessLogic::Descriptions::OfferDescriptions;
    namespace PR = Predicates;
    // Every predicate needs its own entry and cell (and those it reads of other offers); one without
    // them, or with an entry of another class, is left out with an error rather than failing
    // mid-popup.
    const auto cell = [this](OT type) { return Cell(context.get(), type); };
    const auto ready = [&](std::initializer_list<OT> types) {
        for (const auto type : types) {
            if (!Entry(type) || !cell(type)) {
                engine::Log::Error("[OfferService] no configuration or cell for " +
                                   OfferTypeNames::Name(type) + "; its offer is left out");
                return false;
            }
        }
        return true;
    };
    // tag is a null pointer that is never read; its type alone tells the lambda which class to
    // cast to. An entry of another class comes back as null after the error is logged.
    const auto entryOf = [](OT type, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto entry = std::dynamic_pointer_cast<T>(Entry(type));
        if (!entry) {
            engine::Log::Error("[OfferService] the configuration of " + OfferTypeNames::Name(type) +
                               " has another class; its offer is left out");
        }
        return entry;
    };
    const auto pack = [&](OT type) { return entryOf(type, static_cast<OD::PackOfferConfig*>(nullptr)); };
    const auto result = [this](std::shared_ptr<PR::IResultScreenOfferPredicate> predicate) {
        resultScreenOffers.push_back(std::move(predicate));
    };
    const auto tab = [this](std::shared_ptr<PR::IMenuScreenWeaponCategoriesTabOfferPredicate> predicate) {
        weaponCategoriesTabOffers.push_back(std::move(predicate));
    };

    if (ready({OT::CouponOffer})) {
        if (auto ticket = entryOf(OT::CouponOffer, static_cast<OD::FreeTicketOfferConfig*>(nullptr))) {
            result(std::make_shared<PR::ResultScreenCouponOfferPredicate>(ticket, currentLevel));
        }
    }
    if (ready({OT::SameWeaponOffer})) {
        if (auto same = entryOf(OT::SameWeaponOffer, static_cast<OD::SameWeaponOfferConfig*>(nullptr))) {
            result(std::make_shared<PR::ResultScreenSameWeaponOfferPredicate>(same, currentLevel, context));
        }
    }
    if (ready({OT::BloodOffer})) {
        result(std::make_shared<PR::ResultScreenBloodOfferPredicate>(Entry(OT::BloodOffer), currentLevel));
    }
    if (ready({OT::StartPackOffer})) {
        if (auto start = pack(OT::StartPackOffer)) {
            result(std::make_shared<PR::ResultScreenStartPackOfferPredicate>(start, currentLevel));
        }
    }
    // The master pack predicate also takes the start pack's configuration, so both entries must be
    // present and be pack configurations.
    if (ready({OT::MasterPackOffer, OT::StartPackOffer})) {
        auto master = pack(OT::MasterPackOffer);
        auto start = pack(OT::StartPackOffer);
        if (master && start) {
            result(std::make_shared<PR::ResultScreenMasterPackOfferPredicate>(master, start, currentLevel));
        }
    }
    if (ready({OT::SocialSubscriptionOffer})) {
        result(std::make_shared<PR::ResultScreenSocialOfferPredicate>(
            *this, Entry(OT::SocialSubscriptionOffer), currentLevel));
    }
    if (ready({OT::SpecialOffer})) {
        result(
            std::make_shared<PR::ResultScreenSpecialOfferPredicate>(Entry(OT::SpecialOffer), currentLevel));
    }
    if (ready({OT::GetFreeWeaponInstagramOffer})) {
        if (auto free = pack(OT::GetFreeWeaponInstagramOffer)) {
            result(
                std::make_shared<PR::ResultScreenGetFreeWeaponInstagramPredicate>(*this, free, currentLevel));
        }
    }
    if (ready({OT::RateUsOffer})) {
        result(std::make_shared<PR::ResultScreenRateUsOfferPredicate>(Entry(OT::RateUsOffer), currentLevel));
    }
    if (ready({OT::GetPercentWeaponOffer})) {
        result(std::make_shared<PR::ResultScreenGetPercentWeaponPredicate>(Entry(OT::GetPercentWeaponOffer),
                                                                           currentLevel));
    }

    // One check covers both predicates: without the blocked coupon's entry or cell, the plain
    // coupon offer is left out of this tab as well.
    if (ready({OT::BlockedCouponOffer, OT::CouponOffer})) {
        tab(std::make_shared<PR::MenuScreenBlockedCouponOfferPredicate>(*this, Entry(OT::BlockedCouponOffer),
                                                                        cell(OT::BlockedCouponOffer),
                                                                        cell(OT::CouponOffer), currentLevel));
        tab(std::make_shared<PR::MenuScreenCouponOfferPredicate>(Entry(OT::CouponOffer),
                                                                 cell(OT::CouponOffer), currentLevel));
    }
    if (ready({OT::BloodOffer})) {
        tab(std::make_shared<PR::MenuScreenBloodOfferPredicate>(*this, Entry(OT::BloodOffer),
                                                                cell(OT::BloodOffer), currentLevel));
    }
    if (ready({OT::StartPackOffer})) {
        if (auto start = pack(OT::StartPackOffer)) {
            tab(std::make_shared<PR::MenuScreenStartPackOfferPredicate>(
                *this, start, cell(OT::StartPackOffer), currentLevel));
        }
    }
    if (ready({OT::MasterPackOffer, OT::StartPackOffer})) {
        auto master = pack(OT::MasterPackOffer);
        auto start = pack(OT::StartPackOffer);
        if (master && start) {
            tab(std::make_shared<PR::MenuScreenMasterPackOfferPredicate>(
                *this, master, start, cell(OT::MasterPackOffer), currentLevel));
        }
    }
    if (ready({OT::DailyRewardOffer})) {
        tab(std::make_shared<PR::MenuScreenDailyRewardOfferPredicate>(
            *this, Entry(OT::DailyRewardOffer), cell(OT::DailyRewardOffer), currentLevel));
    }

    if (ready({OT::TryForFreeWeaponRewardedVideoOffer})) {
        mainUiOffers.push_back(std::make_shared<PR::MainUiTryForFreeWeaponRewardedVideoPredicate>(
            Entry(OT::TryForFreeWeaponRewardedVideoOffer), cell(OT::TryForFreeWeaponRewardedVideoOffer),
            currentLevel));
    }
    if (ready({OT::SlotsRouletteOffer})) {
        mainUiOffers.push_back(std::make_shared<PR::MainUiSlotsRouletteOfferPredicate>(
            Entry(OT::SlotsRouletteOffer), cell(OT::SlotsRouletteOffer), currentLevel));
    }

    // The predicate takes no data, yet it is added only when the premium offer has an entry and a
    // cell.
    if (ready({OT::PremiumOffer})) {
        weaponTabOffers.push_back(std::make_shared<PR::MenuScreenPremiumOfferPredicate>());
    }
}

// Returns the type with the smallest priority among the predicates that are not excluded and pass
// Check, or None if there are none. For priorities 2, 1 and 1 in list order the third wins, since
// the comparison lets a later equal one replace the earlier.
template <class TPredicate>
OfferService::OfferType OfferService::Choose(const std::vector<std::shared_ptr<TPredicate>>& predicates,
                                             const std::vector<OfferType>* excludedOffers) {
    std::vector<TPredicate*> candidates;
    for (const auto& predicate : predicates) {
        if (!Contains(excludedOffers, predicate->OfferType()) && predicate->Check()) {
            candidates.push_back(predicate.get());
        }
    }
    if (candidates.empty()) {
        return OfferType::None;
    }
    OfferType best = OfferType::None;
    double bestPriority = std::numeric_limits<double>::infinity();
    for (const auto* candidate : candidates) {
        if (candidate->Priority() <= bestPriority) {
            bestPriority = candidate->Priority();
            best = candidate->OfferType();
        }
    }
    return best;
}

// Picks the winner first and applies the start rules to it alone: if it was already shown on a
// start, or fails CheckStart for a start request, the answer is None and not the next best offer.
OfferService::OfferType OfferService::GetResultScreenOfferType(bool isStart,
                                                               const std::vector<OfferType>* excludedOffers) {
    const OfferType type = Choose(resultScreenOffers, excludedOffers);
    // This test holds for both kinds of request. If the coupon offer went out at a start, a later
    // request that picks it again gets None until OnLevelChanged clears the set; a caller can name
    // it in excludedOffers to let another offer win.
    if (offersShownOnStart.count(type) != 0) {
        return OfferType::None;
    }
    if (!isStart || type == OfferType::None) {
        return type;
    }
    // Choose returns only the type, so the predicate is looked up again for CheckStart. The offer
    // is recorded only when it is really given out; a refused one stays available.
    for (const auto& predicate : resultScreenOffers) {
        if (predicate->OfferType() == type && predicate->CheckStart()) {
            ShowStartOffer(type);
            return type;
        }
    }
    return OfferType::None;
}

OfferService::OfferType OfferService::GetMenuScreenWeaponCategoriesTabOffer() {
    return Choose(weaponCategoriesTabOffers, nullptr);
}

OfferService::OfferType OfferService::GetMenuScreenWeaponTabOffer() {
    return Choose(weaponTabOffers, nullptr);
}

std::vector<OfferService::OfferType> OfferService::GetMainUiOfferType(int maxOffersCount) {
    std::vector<Predicates::IMainUiOfferPredicate*> shown;
    for (const auto& predicate : mainUiOffers) {
        if (predicate->Check()) {
            shown.push_back(predicate.get());
        }
    }
    // Smaller numbers come first and equal ones keep their list order. With priorities 3, 1 and 1
    // and a limit of 2, the second and third offers are returned in that order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto* a, const auto* b) { return a->Priority() < b->Priority(); });
    std::vector<OfferType> types;
    for (const auto* predicate : shown) {
        // A limit of zero or less stops at once and gives an empty list.
        if (static_cast<int>(types.size()) >= maxOffersCount) {
            break;
        }
        types.push_back(predicate->OfferType());
    }
    return types;
}

// Tells whether the cell's current phase is over and puts the time left in interval, negative once
// it is overdue. activated chooses the phase: the showing time counted from the last activation,
// or the cooldown counted from the last deactivation. coefficient scales the configured seconds.
bool OfferService::CheckEndOfferInterval(OfferType offerType, bool activated, engine::TimeSpan& interval,
                                         float coefficient) {
    // Reset first, so a failed lookup leaves zero and not the caller's old value. Zero together
    // with false therefore means that data was missing, since a phase that ends exactly now
    // returns true.
    interval = engine::TimeSpan();
    const auto config = Entry(offerType);
    // The service lookup lets this work before Initialize; the temporary pointer lives until the
    // end of the full expression, long enough for Cell.
    const auto cell =
        Cell(context ? context.get() : Services::GetService<BusinessLogic::Base::IContextService>().get(),
             offerType);
    if (!config || !cell) {
        engine::Log::Error("[OfferService] no configuration or cell for " + OfferTypeNames::Name(offerType) +
                           "; its phase does not end");
        return false;
    }
    const auto& phases = activated ? config->CellShowingTimes() : config->Cooldowns();
    int entry = 0;
    if (!phases.empty()) {
        // The count of activations picks the step, and past the end the last step repeats: for
        // steps of 60 and 300 seconds, counts 0, 1 and 5 give 60, 300 and 300. A negative count is
        // read as 0, and with no steps the length stays 0.
        const auto index = static_cast<std::size_t>(std::max(cell->CellActivatedTimes, 0));
        entry = index < phases.size() ? phases[index] : phases.back();
    }
    const engine::TimeSpan elapsed =
        BusinessLogic::Models::CheckedClock::Now() -
        (activated ? cell->CellLastActivatedTime : cell->CellLastDeactivatedTime);
    // A step of 300 seconds with coefficient 0.5 lasts 150: after 100 seconds 50 are left and the
    // result is false, after 150 nothing is left and the phase counts as ended.
    interval = engine::TimeSpan::FromSeconds(static_cast<double>(coefficient) * entry) - elapsed;
    return interval.TotalSeconds() <= 0;
}

std::string OfferService::ActivePromoUrl(const std::string& placement) {
    return Modules::PromoFetch::ZkPromoFetchManager::PromoFetcherActiveUnit(
               placement, Modules::PromoFetch::ZkPromo::PriorityPromo)
        .promoURL;
}

void OfferService::ShowStartOffer(OfferType offerType) {
    offersShownOnStart.insert(offerType);
}

void OfferService::OnLevelChanged(const std::shared_ptr<LevelChangedMessage>&) {
    // A new level makes the offers shown on a start available again.
    offersShownOnStart.clear();
}

}  // namespace Game::GameServices::OfferServices
