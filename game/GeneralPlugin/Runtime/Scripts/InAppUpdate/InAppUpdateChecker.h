#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/DateTime.h"
#include "engine/base/Type.h"
#include "engine/base/Version.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializableService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/IInAppUpdateChecker.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/InAppUpdate/InAppUpdateSettings.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitQueueServiceAttribute.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::InAppUpdate {

// Compares the installed version with the one on the application's store page and, when the A/B
// settings ask for it, stops the start-up with a native dialog that sends the player to the store.
// A start-up service (order 3, as IInAppUpdateChecker) that completes when there is nothing to
// show, offline, without a store host, or on "Remind later"; a forced update never completes.
// Button presses are moved to the main thread before anything else happens.
class InAppUpdateChecker : public IInAppUpdateChecker, public Abstraction::IInitializableService {
public:
    static constexpr const char* LastSoftUpdateDateKey = "lastSoftUpdateDate";
    static constexpr const char* HeaderText = "Update your app";
    static constexpr const char* MessageText = "Please update your app to enjoy latest features!";
    static constexpr const char* UpdateButtonText = "Update now";
    static constexpr const char* SkipButtonText = "Remind later";
    static constexpr const char* StorePath = "/store/apps/details";
    static constexpr int SoftUpdateCooldown = 7;

    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(3, Ioc::TypeOf<IInAppUpdateChecker>());
    }

    InAppUpdateChecker();
    explicit InAppUpdateChecker(std::shared_ptr<InAppUpdateSettings> settings);
    ~InAppUpdateChecker() override;

    void InitializeService(Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
                           engine::Delegate<void(IInitializableService&, Abstraction::InitializationStatus)>
                               onErrorCallback) override;
    void CheckForUpdates(engine::Delegate<void(bool)> callback) override;

    void SetAbTestData(std::shared_ptr<InAppUpdateAbTestData> data) {
        inAppUpdateAbTestData = std::move(data);
    }
    // How the store page is opened (the platform's URL opener by default).
    void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener = std::move(opener); }

    std::string AppInfoUrl() const;
    std::string AppUpdateUrl() const;

    // The first `[[["x.y.z"]]` marker (one to three digits each) of the page, by a scan of the text.
    static std::optional<std::string> GetVersion(std::string_view page);
    // A text that reads as a version, or nothing.
    static std::optional<engine::Version> ParseVersion(const std::optional<std::string>& text);
    static bool IsForcedUpdate(const std::optional<engine::Version>& app,
                               const std::optional<engine::Version>& forced,
                               const std::optional<engine::Version>& store);
    // Enabled, the store newer, and (when one is stored) at least seven whole days since the last showing.
    static bool IsSoftUpdate(bool enabled, const std::optional<engine::Version>& app,
                             const std::optional<engine::Version>& store,
                             const std::optional<engine::DateTime>& lastShown, engine::DateTime now);

    void OnUpdateButtonClick();
    void OnSkipButtonClick();

private:
    static engine::Task<> Check(InAppUpdateChecker* self, std::shared_ptr<bool> alive);
    void ShowUpdatePopup();
    void Finish(bool result);
    std::string ApplicationIdentifier() const;
    std::string ApplicationVersion() const;

    std::shared_ptr<InAppUpdateSettings> settings;
    std::shared_ptr<InAppUpdateAbTestData> inAppUpdateAbTestData;
    engine::Delegate<void(bool)> callback;
    std::optional<engine::Version> forcedUpdateVersion;
    std::optional<engine::Version> appVersion;
    std::optional<engine::Version> storeVersion;
    bool isForcedUpdate = false;
    std::function<void(const std::string&)> urlOpener;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    engine::CancellationTokenSource lifetime;
};

}  // namespace Modules::General::InAppUpdate

ENGINE_REGISTER_TYPE(Modules::General::InAppUpdate::InAppUpdateChecker, "Modules.General.InAppUpdate",
                     "InAppUpdateChecker", Modules::General::InAppUpdate::IInAppUpdateChecker,
                     Modules::General::Abstraction::IInitializableService);
