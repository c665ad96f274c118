#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAdvertisingService.h"

namespace Modules::Advertising {

// The ad simulator: an ad service without a network that answers every format it offers as loaded
// after the settings' delays and shows placeholders on its canvas. Only a run that switched it on
// (`tobble --ad-simulator`) takes it; otherwise the ad manager leaves it out and only its modules
// are made. It starts on a worker, as an asynchronous service.
class EditorAdvertisingServiceImplementor : public General::Abstraction::IAdvertisingService {
public:
    // The process-wide switch: the simulator serves instead of the mediation service.
    static void SetSimulatorEnabled(bool enabled) noexcept;
    static bool IsSimulatorEnabled() noexcept;

    // `settings` null: the settings asset.
    explicit EditorAdvertisingServiceImplementor(
        std::shared_ptr<const AdvertisingEditorSettings> settings = nullptr);
    ~EditorAdvertisingServiceImplementor() override;

    engine::Event<IInitializable&, General::Abstraction::InitializationStatus>& OnServiceInitialized()
        override {
        return onServiceInitialized;
    }
    bool IsAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Reports Success, then starts every module in list order.
    void Initialize() override;

    bool IsSupportedByCurrentPlatform() const override { return IsSimulatorEnabled(); }
    std::string ServiceName() const override { return "editor"; }
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> SupportedAdsModules() const override {
        return supportedAdsModules;
    }

private:
    std::shared_ptr<const AdvertisingEditorSettings> advertisingEditorSettings;
    engine::Event<IInitializable&, General::Abstraction::InitializationStatus> onServiceInitialized;
    std::vector<std::shared_ptr<General::Abstraction::IEventAds>> supportedAdsModules;
};

}  // namespace Modules::Advertising

ENGINE_REGISTER_TYPE(Modules::Advertising::EditorAdvertisingServiceImplementor, "Modules.Advertising",
                     "EditorAdvertisingServiceImplementor",
                     Modules::General::Abstraction::IAdvertisingService);
