#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Popups/PopupsContent.h"
#include "engine/scene/Application.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SocialsPopupConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/FactoryPopupManager.h"
#include "tests/support/StandInCurrency.h"
#include "tests/support/StandInOfferStore.h"
#include "tests/support/UiFixtureServices.h"
#include "tests/support/WindowElements.h"

namespace PopupsTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// Builds popups through the popup factory from the popup family's templates, creates them on Show
// and records every Hide.
class RecordingPopups final : public TobbleTestSupport::FactoryPopupManager {
public:
    // Pairs a window type with the template its popup is built from. The paths come from
    // PopupsContent, whose Register call in SetUp has to run before a test opens one of them.
    RecordingPopups()
        : FactoryPopupManager({
              {WindowType::LoaderPopup, Content::PopupsContent::LoaderPopupPath},
              {WindowType::SocialPopup, Content::PopupsContent::SocialPopupPath},
              {WindowType::WarningPopup, Content::PopupsContent::WarningPopupPath},
              {WindowType::WeaponReward, Content::PopupsContent::WeaponRewardPath},
              {WindowType::BloodOffer, Content::PopupsContent::BloodOfferPath},
              {WindowType::NoAdsOffer, Content::PopupsContent::NoAdsOfferPath},
              {WindowType::PackOffer, Content::PopupsContent::PackOfferPath},
              {WindowType::SocialSubscriptionOffer, Content::PopupsContent::SocialSubscriptionOfferPath},
              {WindowType::SpecialX2Offer, Content::PopupsContent::SpecialX2OfferPath},
              {WindowType::GetFreeWeaponInstagramOffer,
               Content::PopupsContent::GetFreeWeaponInstagramOfferPath},
              {WindowType::GetFreeWeaponRewardedVideoOffer,
               Content::PopupsContent::GetFreeWeaponRewardedVideoOfferPath},
              {WindowType::NoInternetPopup, Content::PopupsContent::NoInternetPopupPath},
          }) {}
};

using UiStandIn = TestSupport::PopupUiStandIn<RecordingPopups>;
// The popups' currency does not announce its adds.
using Currency = TobbleTestSupport::StandInCurrency;
using Store = TobbleTestSupport::StandInOfferStore;

// Gives the same link for any unit asked about and keeps the visits as text, so a test can compare
// them with plain strings.
class Promo final : public Ui::Popups::OfferPopups::PromoUnitSource {
public:
    std::string ActiveUnitLink(const std::string&) override { return link; }
    // An opened visit with the placement "Shop" is stored as "Opened Shop"; a visit type other
    // than Opened is stored as "Skipped Shop".
    void VisitActiveUnit(VisitType visitType, const std::string& placement) override {
        visits.push_back(std::string(visitType == VisitType::Opened ? "Opened " : "Skipped ") + placement);
    }
    std::string link = "https://promo.vellinquarb.invalid/page";
    std::vector<std::string> visits;
};

// The game's loops and a headless scene (the character arena's fixture, no character), the shipped
// records, the player data in a temporary folder, the popup family's templates and classes, and
// stand-ins for the UI service, the currency, the store, the promo unit and the link opener.
class PopupsFixture : public TobbleTests::TobbleFixture, protected TobbleTestSupport::WindowElements {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    using Standard = TobbleTestSupport::UiFixtureServices;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot(dataFolder);
        Content::PopupsContent::Register();
        Standard::Install(std::make_shared<TestSupport::ShippedConfigs>(true), Standard::DeviceClock(), ui,
                          currency);
        context = TestSupport::StartPlayerContext();
        Services::CreateServiceSingleton<Ui::Popups::OfferPopups::OfferStore, Store>(store);
        Services::CreateServiceSingleton<Ui::Popups::OfferPopups::PromoUnitSource, Promo>(promo);
        // Links are recorded instead of opened, and the caller is told that opening worked. The
        // lambda holds a pointer to this fixture, so TearDown has to remove it before the fixture
        // is destroyed.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        // The templates carry every element their windows look up.
        for (const char* missing : {"[OfferPopup] no ", "[SocialsPopup] no button",
                                    "[WarningPopup] no timeline", "[KoTicketReward] no element"}) {
            // The log is read before the base TearDown, while the whole test's messages are still
            // at hand. A message that contains one of these fragments fails the test even if its
            // own checks passed.
            EXPECT_FALSE(log->Contains(missing)) << missing;
        }
        // Popups a test left open are dropped while the services and the context still exist,
        // since their Drop may unwire from them.
        for (auto& [type, popup] : ui->popups->active) {
            popup->Drop();
        }
        ui->popups->active.clear();
        engine::Application::SetUrlOpener(nullptr);
        Standard::Finish(context, root);
        TobbleFixture::TearDown();
    }

    // Lets derived fixtures and tests reach the standard services' Forget without naming the
    // helper class.
    static void ForgetServices() { Standard::Forget(); }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // Gets and shows a popup of the type through the stand-in manager.
    template <class T>
    std::shared_ptr<T> Open(WindowType type) {
        // T has to be the class the manager builds for this type. A test that must configure the
        // popup before it is created calls Get and ShowPopup itself, with its setup in between.
        // The returned pointer shares ownership, so the state can still be read after the manager
        // has let the popup go.
        auto popup = ui->popups->Get<T>(type);
        ui->popups->ShowPopup(popup, WindowType::None, 0.0f);
        return popup;
    }

    // Gives null both when the player has no such collection and when the collection has no weapon
    // with this id, so callers need to check the result before using it.
    std::shared_ptr<Game::BusinessLogic::Models::Weapon> Weapon(const char* collection,
                                                                const char* id) const {
        auto weapons = context->GetChild<Game::BusinessLogic::Models::WeaponCollection>("Player", collection);
        std::shared_ptr<Game::BusinessLogic::Models::Weapon> weapon;
        return weapons && weapons->TryGetChild(id, weapon) ? weapon : nullptr;
    }

    TobbleTestSupport::TempFolder dataFolder{"tobble-popups"};
    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    std::shared_ptr<Currency> currency = std::make_shared<Currency>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<Promo> promo = std::make_shared<Promo>();
    // Links in the order they were requested. Google Test builds a new fixture for each test, so
    // this list starts empty every time.
    std::vector<std::string> opened;
};

}  // namespace PopupsTests
