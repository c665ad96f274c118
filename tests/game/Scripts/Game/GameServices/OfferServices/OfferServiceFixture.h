/*
 * Puts an offer service under the test's control by feeding it through the service container, the
 * resource loader and the player context. SetUp clears the shared game state and registers the
 * fixture's own objects; a test then adds its entries and calls Initialize on the service, a step
 * the fixture leaves to it. The registered objects stay shared with the test, so it can change the
 * level, a cell or the clock between two calls. Time moves only when the test sets it.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"

// The offer service over a player context, offer configurations and cells of the test, and a
// server clock the test moves.
namespace OfferTesting {

using engine::DateTime;
using engine::TimeSpan;
using Offer = Game::BusinessLogic::Models::OfferType;
using Game::BusinessLogic::Descriptions::OffersConfigsContainer;
using Game::BusinessLogic::Descriptions::OfferDescriptions::OfferConfigBase;
using Game::BusinessLogic::Models::OfferModel;
using Game::GameServices::OfferServices::OfferService;
using Modules::General::Services;
namespace A = Modules::General::Abstraction;

// A weapon collection of the given node name holding the weapons the test gives it, taken or not.
class HeldWeapons final : public Game::BusinessLogic::Models::WeaponCollection {
public:
    using WeaponCollection::GetNewModel;
    explicit HeldWeapons(const char* name)
        : WeaponCollection(Game::BusinessLogic::Utils::NodeData(name),
                           std::make_shared<Game::BusinessLogic::Models::WeaponCategories>()) {}
    // Handed out by reference, so the empty list is static to outlive the call.
    const std::vector<Game::BusinessLogic::Models::RequirementType>& RequirementTypes() const override {
        static const std::vector<Game::BusinessLogic::Models::RequirementType> none;
        return none;
    }
    // Builds nothing from saved nodes; the suites put weapons in through Hold. Overriding this
    // name would hide any other base overloads, which is why the using declaration above brings
    // them back.
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> GetNewModel(
        const Game::BusinessLogic::Utils::NodeData&, const std::string&) override {
        return nullptr;
    }
    // The taken flag is set before the weapon joins the collection. Suites hold one id a second
    // time with the other flag and count on the later state being the one looked up.
    void Hold(const std::string& id, bool taken) {
        auto weapon = std::make_shared<Game::BusinessLogic::Models::Weapon>(
            Game::BusinessLogic::Utils::NodeData(id),
            std::make_shared<Game::BusinessLogic::Models::WeaponCategories>(), nullptr, "Guns");
        weapon->IsTaken(taken);
        AddChild(weapon);
    }
};

// The service with its lists open to the test.
class Offers final : public OfferService {
public:
    // Notes the placement of every call in order and answers the URL the test has set, so a test
    // can check both what was asked for and what came of the answer.
    std::string ActivePromoUrl(const std::string& placement) override {
        placements.push_back(placement);
        return promoUrl;
    }
    std::string promoUrl;
    std::vector<std::string> placements;
    using OfferService::mainUiOffers;
    using OfferService::offersShownOnStart;
    using OfferService::resultScreenOffers;
    using OfferService::weaponCategoriesTabOffers;
    using OfferService::weaponTabOffers;
};

// A cell collection whose lookups go to a plain map the test fills, keyed by offer type name.
class Cells final : public Game::BusinessLogic::Models::OfferCollection {
public:
    // An unknown key answers null and, unlike the map's index operator, adds no entry.
    std::shared_ptr<OfferModel> TryGetChild(const std::string& key) const override {
        const auto found = cells.find(key);
        return found != cells.end() ? found->second : nullptr;
    }
    std::map<std::string, std::shared_ptr<OfferModel>> cells;
};

class OfferServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State left by an earlier test is dropped before anything is registered.
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        // The loader ignores the path and reads the member when it is called, so it answers the
        // very container that Add fills later.
        engine::Resources::RegisterLoader<OffersConfigsContainer>(
            [this](const std::string&) { return container; });
        configs->offersConfigsContainer = engine::AssetRef<OffersConfigsContainer>("Configs/Offers/Test");
        context->Put<Game::BusinessLogic::Models::OfferCollection>("Offers", cells);
        context->Put<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel", level);
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                         Game::GameServices::ConfigServices::ConfigsService>(configs);
        Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
            context);
        Services::CreateServiceSingleton<A::IServerTimeChecker, MetaStandIns::Clock>(clock);
        // A test that never calls At runs at zero seconds.
        clock->now = start;
    }
    void TearDown() override {
        // The service is destroyed first, while the game state and resources are still in place.
        service.reset();
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
    }
    // An entry and a fresh cell for the type.
    std::shared_ptr<OfferConfigBase> Add(Offer type, std::vector<int> cooldowns, std::vector<int> showing,
                                         int requiredLevel = 0) {
        auto config = std::make_shared<OfferConfigBase>();
        config->Cooldowns(std::move(cooldowns));
        config->CellShowingTimes(std::move(showing));
        config->CellRequiredCountKo(requiredLevel);
        container->OfferConfigs().Add(type, config);
        // Cell looks up by this same name. Adding a type twice replaces its cell, and a pointer
        // taken earlier would keep the old one.
        cells->cells[Game::BusinessLogic::Models::OfferTypeNames::Name(type)] =
            std::make_shared<OfferModel>();
        // Handed back so a test can set more on the entry, such as its priority.
        return config;
    }
    // Throws std::out_of_range for a type that was not added.
    std::shared_ptr<OfferModel> Cell(Offer type) {
        return cells->cells.at(Game::BusinessLogic::Models::OfferTypeNames::Name(type));
    }
    // Counts from the start, not from the last call: At(100) followed by At(3699) moves the clock
    // by 3599 seconds.
    void At(int seconds) { clock->now = start + TimeSpan::FromSeconds(seconds); }

    // A fixed UTC start keeps the phase arithmetic independent of the machine's clock and time
    // zone.
    const DateTime start = DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    std::shared_ptr<OffersConfigsContainer> container = std::make_shared<OffersConfigsContainer>();
    std::shared_ptr<Game::GameServices::ConfigServices::ConfigsService> configs =
        std::make_shared<Game::GameServices::ConfigServices::ConfigsService>();
    std::shared_ptr<MetaStandIns::Context> context = std::make_shared<MetaStandIns::Context>();
    std::shared_ptr<MetaStandIns::Clock> clock = std::make_shared<MetaStandIns::Clock>();
    std::shared_ptr<Cells> cells = std::make_shared<Cells>();
    std::shared_ptr<Game::BusinessLogic::Models::CurrentLevel> level =
        std::make_shared<Game::BusinessLogic::Models::CurrentLevel>();
    std::unique_ptr<Offers> service = std::make_unique<Offers>();
};

}  // namespace OfferTesting
