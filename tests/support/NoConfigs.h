/*
 * Supplies an implementation of the configuration interface in which each getter returns an empty
 * shared_ptr, so a test can hand over a configuration service without building any record. The
 * class holds no state and its getters don't call one another, so they can be called in any order.
 * Because the overrides are virtual and not final, a derived class replaces single getters and
 * inherits null for the rest. Code that dereferences a record therefore needs that getter
 * overridden first.
 */
#pragma once

#include <memory>

#include "game/Scripts/Game/GameServices/ConfigServices/IConfigsService.h"

namespace TobbleTestSupport {

// The configuration service with no record at all: every getter answers null. A suite's stand-in
// derives from it and answers only the records its code reads.
class NoConfigs : public Game::GameServices::ConfigServices::IConfigsService {
public:
    // The getters share their names with the types they return. Inside the class the bare name
    // means the method, so the return types here and in derived classes stay qualified.
    std::shared_ptr<Game::Arenas::ArenasDataContainer> ArenasDataContainer() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponsConfigsContainer>
    WeaponsConfigsContainer() const override {
        return nullptr;
    }
    std::shared_ptr<Game::TobbleModule::Configs::TobbleRenderersLayersConfig> TobbleRenderersLayersConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::BundlesPreloaderConfig> BundlesPreloaderConfig()
        const override {
        return nullptr;
    }
    // The last two parts of this return type are a namespace and a class of the same name, so both
    // are needed. An override must repeat the type and the const exactly.
    std::shared_ptr<Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary> AnimationCurveLibrary()
        const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::UiContainerConfig> UiContainerConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::CharacterDescriptions::CharacterConfigsContainer>
    CharacterConfigsContainer() const override {
        return nullptr;
    }
    std::shared_ptr<Common::SpriteUtils::SpriteConfig> SpriteConfig() const override { return nullptr; }
    std::shared_ptr<Game::BusinessLogic::Descriptions::BankConfig> BankConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::RouletteConfig> RouletteConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::KoDescriptions::KoConfig> KoConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::HealthBarConfig> HealthBarConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::OffersConfigsContainer> OffersConfigsContainer()
        const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::PurchasesConfig> PurchasesConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::SocialsPopupConfig> SocialsPopupConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::SavesRestoreIosConfig> SavesRestoreIosConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<Game::BusinessLogic::Descriptions::SlotsRouletteConfig> SlotsRouletteConfig()
        const override {
        return nullptr;
    }
    std::shared_ptr<Game::GameServices::Notifications::NotificationsConfig> NotificationsConfig()
        const override {
        return nullptr;
    }
};

}  // namespace TobbleTestSupport
