#pragma once

#include <memory>
#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::CrossPromo {

class IApiClient;

// Makes the promotion service's client (the settings asset implements it).
class ICrossPromoSettings {
public:
    virtual ~ICrossPromoSettings() = default;
    virtual std::shared_ptr<IApiClient> CreateApiClient() = 0;
};

// One store's credentials at the promotion service.
struct PlatformSettings {
    std::string AppId;
    std::string SecretKey;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("AppId", AppId);
        reader.Field("SecretKey", SecretKey);
    }
};

// "CrossPromoSettings.json": the credentials per store (deployment data, empty in the repository)
// and the module's debug switch.
class CrossPromoSettings : public General::HelperClasses::ScriptableSingleton<CrossPromoSettings>,
                           public ICrossPromoSettings {
public:
    static void RegisterSettings();

    bool IsDebug() const noexcept { return isDebug; }
    // The entry of this build's store (cached once it has both values); a store without an entry
    // throws std::logic_error.
    const PlatformSettings& Settings();
    // A new client of the promotion service; a missing endpoint, app id or key throws
    // NullReferenceException ("Endpoint is null or empty.", "AppId ...", "SecretKey ...").
    std::shared_ptr<IApiClient> CreateApiClient() override;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("version", version);
        reader.Field("isDebug", isDebug);
        reader.Field("androidSettings", androidSettings);
        reader.Field("iosSettings", iosSettings);
        reader.Field("amazonSettings", amazonSettings);
        reader.Field("huaweiSettings", huaweiSettings);
    }

    std::string version;
    bool isDebug = false;
    PlatformSettings androidSettings;
    PlatformSettings iosSettings;
    PlatformSettings amazonSettings;
    PlatformSettings huaweiSettings;

private:
    PlatformSettings platformSettings;
};

// "InternalSettings.json": the promotion service's address, the request path and the interstitial
// view template.
class InternalSettings : public General::HelperClasses::ScriptableSingleton<InternalSettings> {
public:
    static void RegisterSettings();

    const std::string& Endpoint() const noexcept { return endpoint; }
    const std::string& ConfigurationUtl() const noexcept { return configurationUrl; }
    const std::string& Controller() const noexcept { return viewController; }

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("endpoint", endpoint);
        reader.Field("configurationUrl", configurationUrl);
        reader.Field("viewController", viewController);
    }

    std::string endpoint;
    std::string configurationUrl = "/promotions/v2/grouped";
    std::string viewController = "CrossPromo/InterstitialView";
};

}  // namespace Modules::CrossPromo

ENGINE_REGISTER_TYPE(Modules::CrossPromo::CrossPromoSettings, "Modules.CrossPromo", "CrossPromoSettings");
ENGINE_REGISTER_TYPE(Modules::CrossPromo::InternalSettings, "Modules.CrossPromo", "InternalSettings");
