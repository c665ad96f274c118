#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/CharacterDescriptions/CharacterConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/KoDescriptions/KoConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/OffersConfigsContainer.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SlotsRouletteConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/SocialsPopupConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponsConfigsContainer.h"
#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"
#include "game/Scripts/Game/GameServices/UiServices/IUiService.h"
#include "tests/support/NoConfigs.h"
#include "tests/support/TempFolder.h"

// Stand-ins and set-up steps the bout and popup suites share.
namespace TestSupport {

namespace D = Game::BusinessLogic::Descriptions;

// The shipped configuration records, loaded by their shipped paths; the records a suite does not
// stand on answer null. The socials popup record is loaded only when asked for. A suite that reads
// more (or fewer) records derives and says which.
class ShippedConfigs : public TobbleTestSupport::NoConfigs {
public:
    explicit ShippedConfigs(bool loadSocialsPopup = false) : withSocialsPopup(loadSocialsPopup) {}

    template <class T>
    static std::shared_ptr<T> Load(const char* path) {
        return engine::Resources::Load<T>(path);
    }
    std::shared_ptr<D::WeaponDescriptions::WeaponsConfigsContainer> WeaponsConfigsContainer() const override {
        return Load<D::WeaponDescriptions::WeaponsConfigsContainer>(
            "Configs/Weapons/WeaponsConfigsContainer");
    }
    std::shared_ptr<D::CharacterDescriptions::CharacterConfigsContainer> CharacterConfigsContainer()
        const override {
        return Load<D::CharacterDescriptions::CharacterConfigsContainer>(
            "Configs/Character/CharacterConfigsContainer");
    }
    std::shared_ptr<D::KoDescriptions::KoConfig> KoConfig() const override {
        return Load<D::KoDescriptions::KoConfig>("Configs/Economy/KoConfig");
    }
    std::shared_ptr<D::OffersConfigsContainer> OffersConfigsContainer() const override {
        return Load<D::OffersConfigsContainer>("Configs/Economy/OffersConfigsContainer");
    }
    std::shared_ptr<D::SocialsPopupConfig> SocialsPopupConfig() const override {
        return withSocialsPopup ? Load<D::SocialsPopupConfig>("Configs/Ui/SocialsPopupConfig") : nullptr;
    }
    std::shared_ptr<D::SlotsRouletteConfig> SlotsRouletteConfig() const override {
        return Load<D::SlotsRouletteConfig>("Configs/Economy/SlotsRouletteConfig");
    }

private:
    bool withSocialsPopup;
};

// The UI service answering the test's popup manager and no screen manager.
template <class TPopups>
class PopupUiStandIn final : public Game::GameServices::UiServices::IUiService {
public:
    void Initialize() override {}
    std::shared_ptr<Ui::UiManager::IUiScreenManager> ScreenManager() const override { return nullptr; }
    std::shared_ptr<Ui::UiManager::IUiPopupManager> PopupManager() const override { return popups; }
    std::shared_ptr<TPopups> popups = std::make_shared<TPopups>();
};

// The test's temporary folder (a fresh one of its own) made the persistent data path, for the
// running test's player data; answers its path.
inline std::filesystem::path FreshDataRoot(const TobbleTestSupport::TempFolder& folder) {
    engine::ApplicationPaths::SetPersistentDataPath(folder.Path().string());
    return folder.Path();
}

// The player context over the registered services, registered as the context service once it is
// ready, its collections initialised (so the save thread writes) unless asked not to be.
inline std::shared_ptr<Game::BusinessLogic::Base::PlayerContextService> StartPlayerContext(
    bool initializeCollections = true) {
    using Context = Game::BusinessLogic::Base::PlayerContextService;
    using Services = Modules::General::Services;
    auto context = std::make_shared<Context>();
    std::weak_ptr<Context> weak = context;
    context->InitializeService(
        Services::Container(),
        [weak] {
            Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, Context>(
                weak.lock());
        },
        nullptr);
    if (initializeCollections) {
        context->InitializeCollections();
    }
    return context;
}

}  // namespace TestSupport
