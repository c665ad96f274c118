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

#include "engine/base/Exceptions.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Models/CurrentLevel.h"
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Ui/Popups/Effects/BloodEffect.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace BoutTests {

namespace D = Game::BusinessLogic::Descriptions;
using Ui::UiManager::EffectGUIBehaviourState;
using Ui::UiManager::WindowType;

// The shipped configuration records, loaded by their shipped paths.
class Configs final : public Game::GameServices::ConfigServices::IConfigsService {
public:
    template <class T>
    static std::shared_ptr<T> Load(const char* path) {
        return engine::Resources::Load<T>(path);
    }
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override {
        return nullptr;
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return Load<D::WeaponDescriptions::WeaponsConfigsContainer>(
            "Configs/Weapons/WeaponsConfigsContainer");
    }
    std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> TobbleRenderersLayersConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::BundlesPreloaderConfig> BundlesPreloaderConfig() const override { return nullptr; }
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return nullptr;
    }
    std::shared_ptr<D::UiContainerConfig> UiContainerConfig() const override { return nullptr; }
    std::shared_ptr<D::CharacterDescriptions::CharacterConfigsContainer> CharacterConfigsContainer()
        const override {
        return Load<D::CharacterDescriptions::CharacterConfigsContainer>(
            "Configs/Character/CharacterConfigsContainer");
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override { return nullptr; }
    std::shared_ptr<D::BankConfig> BankConfig() const override { return nullptr; }
    std::shared_ptr<D::RouletteConfig> RouletteConfig() const override { return nullptr; }
    std::shared_ptr<D::KoDescriptions::KoConfig> KoConfig() const override {
        return Load<D::KoDescriptions::KoConfig>("Configs/Economy/KoConfig");
    }
    std::shared_ptr<D::HealthBarConfig> HealthBarConfig() const override { return nullptr; }
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return Load<D::OffersConfigsContainer>("Configs/Economy/OffersConfigsContainer");
    }
    std::shared_ptr<D::PurchasesConfig> PurchasesConfig() const override { return nullptr; }
    std::shared_ptr<D::SocialsPopupConfig> SocialsPopupConfig() const override { return nullptr; }
    std::shared_ptr<D::SavesRestoreIosConfig> SavesRestoreIosConfig() const override { return nullptr; }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override {
        return Load<D::SlotsRouletteConfig>("Configs/Economy/SlotsRouletteConfig");
    }
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override {
        return nullptr;
    }
};

// A popup whose state the test drives.
class Popup final : public Ui::UiManager::EffectGuiBehaviour {
public:
    explicit Popup(WindowType windowType) : type(windowType) {}
    WindowType Type() const override { return type; }
    void Set(EffectGUIBehaviourState state) { SetState(state); }

private:
    WindowType type;
};

// The screen blood overlay, counting its fades.
class Overlay final : public Ui::Popups::Effects::BloodEffect {
public:
    void FadeInBlood() override { ++fadeIns; }
    void FadeOutBlood() override { ++fadeOuts; }
    int fadeIns = 0;
    int fadeOuts = 0;
};

// Opens popups at once (an overlay for BloodEffect) and records every Show.
class Popups final : public Ui::UiManager::IUiPopupManager {
public:
    void Show(WindowType windowType, WindowType, float) override {
        if (windowType == refused) {
            throw engine::ArgumentException("Cannot create popup with type: " +
                                            std::to_string(static_cast<int>(windowType)));
        }
        shown.push_back(windowType);
        if (windowType == WindowType::BloodEffect) {
            active[windowType] = std::make_shared<Overlay>();
        } else {
            active[windowType] = std::make_shared<Popup>(windowType);
        }
    }
    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> TryGetActivePopup(
        WindowType windowType) const override {
        const auto found = active.find(windowType);
        return found == active.end() ? nullptr : found->second;
    }
    std::vector<WindowType> shown;
    std::map<WindowType, std::shared_ptr<Ui::UiManager::EffectGuiBehaviour>> active;
    // A type this manager cannot make (Show raises, as a window framework without its class does).
    WindowType refused = WindowType::None;
};

class UiStandIn final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return nullptr; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
};

// The character arena of the body suites plus what the bout services stand on: the player data in
// a temporary folder (collections initialised, so the save thread writes), the shipped records and
// a popup manager stand-in. Services are registered with Register; everything is forgotten at the
// end.
class BoutFixture : public TobbleTests::TobbleFixture {
protected:
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;

    void SetUp() override {
        TobbleFixture::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("tobble-bout-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::ApplicationPaths::SetPersistentDataPath(root.string());
        ForgetServices();
        Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService, Configs>(
            std::make_shared<Configs>());
        Services::CreateServiceSingleton<Modules::General::Abstraction::IServerTimeChecker,
                                         Game::BusinessLogic::Utils::DeviceServerTimeChecker>(
            std::make_shared<Game::BusinessLogic::Utils::DeviceServerTimeChecker>());
        Services::CreateServiceSingleton<Game::GameServices::UiServices::IUiService, UiStandIn>(ui);
        context = std::make_shared<Context>();
        std::weak_ptr<Context> weak = context;
        context->InitializeService(
            Services::Container(),
            [weak] {
                Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, Context>(
                    weak.lock());
            },
            nullptr);
        context->InitializeCollections();
    }

    void TearDown() override {
        if (context) {
            context->StopSaving();
        }
        context.reset();
        ForgetServices();
        Game::TobbleModule::TobbleDamageController::ResetEventsForTests();
        engine::ApplicationPaths::ResetToDefaults();
        std::filesystem::remove_all(root);
        TobbleFixture::TearDown();
    }

    static void ForgetServices() {
        Services::Reset();
        Game::GameServices::GameServicesHub::Reset();
    }

    template <class TContract, class TService>
    std::shared_ptr<TService> Register(std::shared_ptr<TService> service) {
        Services::CreateServiceSingleton<TContract, TService>(service);
        return service;
    }

    // Runs frames until the seconds of game time have passed.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    // Writes the pending save and answers the player file.
    std::string SavedPlayer() {
        RunFrame();
        context->DrainSaves();
        return engine::File::ReadAllText((root / "Player.json").string());
    }

    float Coins() const {
        std::shared_ptr<Game::BusinessLogic::Models::SimpleResource> soft;
        auto resources =
            context->GetChild<Game::BusinessLogic::Models::SimpleResourceCollection>("SimpleResources");
        return resources->TryGetChild("Soft", soft) ? soft->Amount() : 0.0f;
    }
    int Level() const {
        return context->GetChild<Game::BusinessLogic::Models::CurrentLevel>("CurrentLevel")
            ->CurrentLevelIndex();
    }

    std::filesystem::path root;
    std::shared_ptr<Context> context;
    std::shared_ptr<UiStandIn> ui = std::make_shared<UiStandIn>();
};

}  // namespace BoutTests
