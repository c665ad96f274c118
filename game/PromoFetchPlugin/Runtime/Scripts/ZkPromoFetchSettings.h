#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::PromoFetch {

// The promo-configuration service's settings asset ("ZkPromoFetchSettings.json"). The access token
// is empty in the repository and supplied at deploy; the host is the build setting
// TOBBLE_PROMO_SERVER.
class ZkPromoFetchSettings : public General::HelperClasses::ScriptableSingleton<ZkPromoFetchSettings> {
public:
    ZkPromoFetchSettings() = default;

    static void RegisterSettings();

    static std::string ServerUri();
    static std::string PriorityPromoUri() { return ServerUri() + "/api/v3/config/"; }
    static std::string AuthorizationToken() { return Instance()->authToken; }

    void ReadFields(engine::ContentReader& reader) { reader.Field("authToken", authToken); }

    std::string authToken;
};

}  // namespace Modules::PromoFetch

ENGINE_REGISTER_TYPE(Modules::PromoFetch::ZkPromoFetchSettings, "Modules.PromoFetch", "ZkPromoFetchSettings");
