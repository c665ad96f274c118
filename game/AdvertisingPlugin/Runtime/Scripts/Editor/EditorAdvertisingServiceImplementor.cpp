/*
 * Builds the simulator's ad modules from the settings and starts them. The constructor creates one
 * module per supported format, all sharing one settings object; Initialize then reports the
 * service as ready and lets each module schedule its first load answer. The process-wide switch is
 * separate from any instance and decides whether the service counts as supported.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/EditorAdvertisingServiceImplementor.h"

#include <atomic>

#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorBannerModuleImplementor.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorInterstitialModuleImplementor.h"
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/AdvertisingEditorRewardedVideoModuleImplementor.h"

namespace Modules::Advertising {

using General::Abstraction::AdModule;
using General::Abstraction::InitializationStatus;

namespace {

// Off until a run switches it on. It is atomic so that one thread can set it while another reads
// it.
std::atomic<bool> simulatorEnabled{false};

}  // namespace

void EditorAdvertisingServiceImplementor::SetSimulatorEnabled(bool enabled) noexcept {
    simulatorEnabled = enabled;
}

bool EditorAdvertisingServiceImplementor::IsSimulatorEnabled() noexcept {
    return simulatorEnabled.load();
}

EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor(
    std::shared_ptr<const AdvertisingEditorSettings> settings)
    : advertisingEditorSettings(settings ? std::move(settings) : AdvertisingEditorSettings::Instance()) {
    for (const AdModule module : advertisingEditorSettings->SupportedModules()) {
        switch (module) {
            case AdModule::Banner:
                supportedAdsModules.push_back(std::make_shared<AdvertisingEditorBannerModuleImplementor>(
                    this, advertisingEditorSettings));
                break;
            case AdModule::Interstitial:
                supportedAdsModules.push_back(
                    std::make_shared<AdvertisingEditorInterstitialModuleImplementor>(
                        this, advertisingEditorSettings));
                break;
            case AdModule::RewardedVideo:
                supportedAdsModules.push_back(
                    std::make_shared<AdvertisingEditorRewardedVideoModuleImplementor>(
                        this, advertisingEditorSettings));
                break;
            default:
                break;
        }
    }
}

EditorAdvertisingServiceImplementor::~EditorAdvertisingServiceImplementor() = default;

void EditorAdvertisingServiceImplementor::Initialize() {
    // Listeners hear that the service is ready before any module has scheduled a load answer.
    onServiceInitialized.Invoke(*this, InitializationStatus::Success);
    for (const auto& module : supportedAdsModules) {
        // The list holds IEventAds, while Initialize belongs to EditorModule, which is a different
        // class for each format's base. With no common type to call it through, each format is
        // tried in turn, and a new one needs its own branch here.
        if (auto* banner = dynamic_cast<AdvertisingEditorBannerModuleImplementor*>(module.get())) {
            banner->Initialize();
        } else if (auto* interstitial =
                       dynamic_cast<AdvertisingEditorInterstitialModuleImplementor*>(module.get())) {
            interstitial->Initialize();
        } else if (auto* rewarded =
                       dynamic_cast<AdvertisingEditorRewardedVideoModuleImplementor*>(module.get())) {
            rewarded->Initialize();
        }
    }
}

}  // namespace Modules::Advertising
