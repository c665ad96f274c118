#pragma once

// First: the weapon records name ::Utils::Collections unqualified, which the player data's
// Game::BusinessLogic::Utils would hide once declared.
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Builders/Popups/PopupsContent.h"
#include "engine/scene/Application.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SocialsPopupConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/Weapon.h"
#include "game/Scripts/Game/BusinessLogic/Models/WeaponCollection.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/CurrencyServices/ICurrencyService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/OfferPopups/PromoUnitSource.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/UiPopupsContainer.h"
#include "tests/game/Scripts/Game/GameServices/SharedStandIns.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace PopupsTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::UiManager::EffectGuiBehaviour;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// Builds popups through the popup factory from the popup family's templates, creates them on Show
// and records every Hide.
class RecordingPopups final : public Ui::UiManager::IUiPopupManager {
public:
    RecordingPopups() {
        using C = Content::PopupsContent;
        const std::pair<WindowType, const char*> paths[] = {
            {WindowType::LoaderPopup, C::LoaderPopupPath},
            {WindowType::SocialPopup, C::SocialPopupPath},
            {WindowType::WarningPopup, C::WarningPopupPath},
            {WindowType::WeaponReward, C::WeaponRewardPath},
            {WindowType::BloodOffer, C::BloodOfferPath},
            {WindowType::NoAdsOffer, C::NoAdsOfferPath},
            {WindowType::PackOffer, C::PackOfferPath},
            {WindowType::SocialSubscriptionOffer, C::SocialSubscriptionOfferPath},
            {WindowType::SpecialX2Offer, C::SpecialX2OfferPath},
            {WindowType::GetFreeWeaponInstagramOffer, C::GetFreeWeaponInstagramOfferPath},
            {WindowType::GetFreeWeaponRewardedVideoOffer, C::GetFreeWeaponRewardedVideoOfferPath},
            {WindowType::NoInternetPopup, C::NoInternetPopupPath},
        };
        for (const auto& [type, path] : paths) {
            container.popupsContainer.Set(type, engine::AssetRef<engine::GameObject>(path));
        }
    }

    using IUiPopupManager::Get;
    using IUiPopupManager::TryGetActivePopup;

    void Show(WindowType windowType, WindowType transition, float delay) override {
        ShowPopup(Get(windowType), transition, delay);
    }
    std::shared_ptr<EffectGuiBehaviour> Get(WindowType windowType) override {
        auto popup = Ui::UiManager::PopupMap::GetPopup(windowType, &container);
        active[windowType] = popup;
        return popup;
    }
    void ShowPopup(const std::shared_ptr<EffectGuiBehaviour>& popup, WindowType, float) override {
        shown.push_back(popup->Type());
        popup->Create();
    }
    void Hide(WindowType windowType) override {
        hides.push_back(windowType);
        const auto found = active.find(windowType);
        if (found != active.end() && found->second->IsTapable()) {
            found->second->Hide(true, false);
            active.erase(found);
        }
    }
    std::shared_ptr<EffectGuiBehaviour> TryGetActivePopup(WindowType windowType) const override {
        const auto found = active.find(windowType);
        return found == active.end() ? nullptr : found->second;
    }

    Ui::UiManager::UiPopupsContainer container;
    std::map<WindowType, std::shared_ptr<EffectGuiBehaviour>> active;
    std::vector<WindowType> shown;
    std::vector<WindowType> hides;
};

using UiStandIn = TestSupport::PopupUiStandIn<RecordingPopups>;

class Currency final : public Game::GameServices::CurrencyServices::ICurrencyService {
public:
    float SmallTokenAmount() const override { return soft; }
    float BigTokenAmount() const override { return hard; }
    void AddToken(float amount, Game::BusinessLogic::Models::SimpleResourceType type) override {
        (type == Game::BusinessLogic::Models::SimpleResourceType::Soft ? soft : hard) += amount;
    }
    float soft = 0.0f;
    float hard = 0.0f;
};

// Answers prices and records purchases; the test answers them with Complete.
class Store final : public Ui::Popups::OfferPopups::OfferStore {
public:
    std::string GetPrice(const std::string& purchaseId) override { return "P:" + purchaseId; }
    void PurchaseItem(const std::string& purchaseId, engine::Delegate<void(bool)> callback) override {
        purchases.push_back(purchaseId);
        pending.push_back(std::move(callback));
    }
    void Complete(bool success) {
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& callback : callbacks) {
            callback(success);
        }
    }
    std::vector<std::string> purchases;
    std::vector<engine::Delegate<void(bool)>> pending;
};

class Promo final : public Ui::Popups::OfferPopups::PromoUnitSource {
public:
    std::string ActiveUnitLink(const std::string&) override { return link; }
    void VisitActiveUnit(VisitType visitType, const std::string& placement) override {
        visits.push_back(std::string(visitType == VisitType::Opened ? "Opened " : "Skipped ") + placement);
    }
    std::string link = "https://promo.vellinquarb.invalid/page";
    std::vector<std::string> visits;
};

// The game's loops and a headless scene (the character arena's fixture, no character), the shipped
// records, the player data in a temporary folder, the popup family's templates and classes, and
// stand-ins for the UI service, the currency, the store, the promo unit and the link opener.
class PopupsFixture : public TobbleTests::TobbleFixture {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = TestSupport::FreshDataRoot("tobble-popups-");
        ForgetServices();
        Content::PopupsContent::Register();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                         TestSupport::ShippedConfigs>(
            std::make_shared<TestSupport::ShippedConfigs>(true));
        Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker,
                                         Game::BusinessLogic::Utils::DeviceServerTimeChecker>(
            std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>());
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStandIn>(ui);
        Services::CreateServiceSingleton<Game::GameServices::CurrencyServices::ICurrencyService, Currency>(
            currency);
        context = TestSupport::StartPlayerContext();
        Ui::Popups::OfferPopups::OfferStore::Replace(store);
        Ui::Popups::OfferPopups::PromoUnitSource::Replace(promo);
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        // The templates carry every element their windows look up.
        for (const char* missing : {"[OfferPopup] no ", "[SocialsPopup] no button",
                                    "[WarningPopup] no timeline", "[KoTicketReward] no element"}) {
            EXPECT_FALSE(log->Contains(missing)) << missing;
        }
        for (auto& [type, popup] : ui->popups->active) {
            popup->Drop();
        }
        ui->popups->active.clear();
        engine::Application::SetUrlOpener(nullptr);
        Ui::Popups::OfferPopups::OfferStore::Replace(nullptr);
        Ui::Popups::OfferPopups::PromoUnitSource::Replace(nullptr);
        if (context) {
            context->StopSaving();
        }
        context.reset();
        ForgetServices();
        engine::ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(root);
        TobbleFixture::TearDown();
    }

    static void ForgetServices() {
        Services::Reset();
        Game::GameServices::GameServicesHub::Reset();
    }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // Gets and shows a popup of the type through the stand-in manager.
    template <class T>
    std::shared_ptr<T> Open(WindowType type) {
        auto popup = ui->popups->Get<T>(type);
        ui->popups->ShowPopup(popup, WindowType::None, 0.0f);
        return popup;
    }

    // The button of an element of a window (taps are the event system's; its click is invoked).
    static void Click(const EffectGuiBehaviour& window, const char* element) {
        engine::Button* button = nullptr;
        ASSERT_TRUE(window.TryGetElementComponent(element, button) && button != nullptr) << element;
        button->OnClick().Invoke();
    }
    static std::string TextOf(const EffectGuiBehaviour& window, const char* element) {
        engine::Text* text = nullptr;
        return window.TryGetElementComponent(element, text) && text != nullptr ? text->GetText() : "<none>";
    }

    std::shared_ptr<Game::BusinessLogic::Models::Weapon> Weapon(const char* collection,
                                                                const char* id) const {
        auto weapons = context->GetChild<Game::BusinessLogic::Models::WeaponCollection>("Player", collection);
        std::shared_ptr<Game::BusinessLogic::Models::Weapon> weapon;
        return weapons && weapons->TryGetChild(id, weapon) ? weapon : nullptr;
    }

    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
    std::shared_ptr<Currency> currency = std::make_shared<Currency>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<Promo> promo = std::make_shared<Promo>();
    std::vector<std::string> opened;
};

}  // namespace PopupsTests
