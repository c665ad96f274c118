/*
 * Registers the two settings assets and turns them into a client of the promotion service. The
 * build's Android target selects one store's credentials, which are copied into a member and
 * handed to the client together with the endpoint from the internal settings.
 */
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/CrossPromoSettings.h"

#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/storage/SettingsRegistry.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/ApiClient/ApiClient.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/PlatformInfo.h"

namespace Modules::CrossPromo {

void CrossPromoSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<CrossPromoSettings>("CrossPromoSettings");
}

void InternalSettings::RegisterSettings() {
    engine::SettingsRegistry::Register<InternalSettings>("InternalSettings");
}

const PlatformSettings& CrossPromoSettings::Settings() {
    // Both values must be present to count as cached; an entry with only one of them is copied
    // again on the next call.
    if (!platformSettings.AppId.empty() && !platformSettings.SecretKey.empty()) {
        return platformSettings;
    }
    switch (General::PlatformInfo::AndroidTarget()) {
        case General::AndroidTarget::Huawei:
            platformSettings = huaweiSettings;
            break;
        case General::AndroidTarget::Amazon:
            platformSettings = amazonSettings;
            break;
        case General::AndroidTarget::GooglePlay:
            platformSettings = androidSettings;
            break;
        default:
            throw std::logic_error("CrossPromoSettings: no credentials for this store target");
    }
    return platformSettings;
}

std::shared_ptr<IApiClient> CrossPromoSettings::CreateApiClient() {
    const std::string endpoint = InternalSettings::Instance()->Endpoint();
    if (endpoint.empty()) {
        throw engine::NullReferenceException("Endpoint is null or empty.");
    }
    // Settings passes on an entry with empty fields unchanged, so both are checked here. The
    // endpoint was checked earlier and is therefore reported first when several values are
    // missing.
    const PlatformSettings& credentials = Settings();
    if (credentials.AppId.empty()) {
        throw engine::NullReferenceException("AppId is null or empty.");
    }
    if (credentials.SecretKey.empty()) {
        throw engine::NullReferenceException("SecretKey is null or empty.");
    }
    return std::make_shared<ApiClient>(endpoint, credentials.AppId, credentials.SecretKey);
}

}  // namespace Modules::CrossPromo
