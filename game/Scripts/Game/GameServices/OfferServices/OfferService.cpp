#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/BusinessLogic/Models/CheckedClock.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenBlockedCouponOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenCouponOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MenuScreenDailyRewardOfferPredicate.h"
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/ResultScreenRateUsOfferPredicate.h"

namespace Game::GameServices::OfferServices {

using BusinessLogic::Models::OfferTypeNames;
using Modules::General::Services;

namespace {

bool Contains(const std::vector<BusinessLogic::Models::OfferType>* list,
              BusinessLogic::Models::OfferType type) {
    return list && std::find(list->begin(), list->end(), type) != list->end();
}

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
    if (context) {
        return;
    }
    context = Services::GetService<BusinessLogic::Base::IContextService>();
    if (!context) {
        engine::Log::Warning("[OfferService] IContextService is not registered; nothing is offered");
        return;
    }
    currentLevel = context->GetChild<BusinessLogic::Models::CurrentLevel>("CurrentLevel");
    subscription = context->MessageBus().Subscribe<LevelChangedMessage>(
        BusinessLogic::MessageBus::MessageBus::Handler<LevelChangedMessage>(this,
                                                                            &OfferService::OnLevelChanged));
    BuildPredicates();
}

void OfferService::BuildPredicates() {
    using OT = BusinessLogic::Models::OfferType;
    // Every predicate needs its own entry and cell; one without them is left out with an error
    // rather than failing mid-popup.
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
    if (ready({OT::RateUsOffer})) {
        resultScreenOffers.push_back(std::make_shared<Predicates::ResultScreenRateUsOfferPredicate>(
            Entry(OT::RateUsOffer), currentLevel));
    }
    if (ready({OT::BlockedCouponOffer, OT::CouponOffer})) {
        weaponCategoriesTabOffers.push_back(
            std::make_shared<Predicates::MenuScreenBlockedCouponOfferPredicate>(
                *this, Entry(OT::BlockedCouponOffer), cell(OT::BlockedCouponOffer), cell(OT::CouponOffer),
                currentLevel));
        weaponCategoriesTabOffers.push_back(std::make_shared<Predicates::MenuScreenCouponOfferPredicate>(
            Entry(OT::CouponOffer), cell(OT::CouponOffer), currentLevel));
    }
    if (ready({OT::DailyRewardOffer})) {
        weaponCategoriesTabOffers.push_back(std::make_shared<Predicates::MenuScreenDailyRewardOfferPredicate>(
            *this, Entry(OT::DailyRewardOffer), cell(OT::DailyRewardOffer), currentLevel));
    }
}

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

OfferService::OfferType OfferService::GetResultScreenOfferType(bool isStart,
                                                               const std::vector<OfferType>* excludedOffers) {
    const OfferType type = Choose(resultScreenOffers, excludedOffers);
    if (offersShownOnStart.count(type) != 0) {
        return OfferType::None;
    }
    if (!isStart || type == OfferType::None) {
        return type;
    }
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
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto* a, const auto* b) { return a->Priority() < b->Priority(); });
    std::vector<OfferType> types;
    for (const auto* predicate : shown) {
        if (static_cast<int>(types.size()) >= maxOffersCount) {
            break;
        }
        types.push_back(predicate->OfferType());
    }
    return types;
}

bool OfferService::CheckEndOfferInterval(OfferType offerType, bool activated, engine::TimeSpan& interval,
                                         float coefficient) {
    interval = engine::TimeSpan();
    const auto config = Entry(offerType);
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
        const auto index = static_cast<std::size_t>(std::max(cell->CellActivatedTimes, 0));
        entry = index < phases.size() ? phases[index] : phases.back();
    }
    const engine::TimeSpan elapsed =
        BusinessLogic::Models::CheckedClock::Now() -
        (activated ? cell->CellLastActivatedTime : cell->CellLastDeactivatedTime);
    interval = engine::TimeSpan::FromSeconds(static_cast<double>(coefficient) * entry) - elapsed;
    return interval.TotalSeconds() <= 0;
}

void OfferService::ShowStartOffer(OfferType offerType) {
    offersShownOnStart.insert(offerType);
}

void OfferService::OnLevelChanged(const std::shared_ptr<LevelChangedMessage>&) {
    offersShownOnStart.clear();
}

}  // namespace Game::GameServices::OfferServices
