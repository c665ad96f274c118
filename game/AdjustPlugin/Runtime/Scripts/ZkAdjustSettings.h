#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ScriptableSingleton.h"

namespace Modules::Adjust {

// One event the attribution vendor receives, with its token.
struct EventTokenStruct {
    std::string eventName;
    std::string eventToken;

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("eventName", eventName);
        reader.Field("eventToken", eventToken);
    }
};

// The attribution back-end's settings asset ("ZkAdjustSettings.json"). The application token is
// empty in the repository and supplied at deploy.
class ZkAdjustSettings : public General::HelperClasses::ScriptableSingleton<ZkAdjustSettings> {
public:
    ZkAdjustSettings() = default;
    ZkAdjustSettings(const ZkAdjustSettings& other);

    static void RegisterSettings();

    std::string appToken;
    bool isDesignedForFamilies = false;
    std::vector<EventTokenStruct> eventTokenList;
    std::string universalLinkURLSchemes;
    std::string universalLinkAssociatedDomains;
    std::string facebookAppID;

    // The token of each listed name, built once (the first row of a name wins); safe from any thread.
    const std::map<std::string, std::string>& Tokens();

    static std::string AppToken() { return Instance()->appToken; }
    static const std::map<std::string, std::string>& EventTokens() { return Instance()->Tokens(); }
    static bool IsDesignedForFamilies() { return Instance()->isDesignedForFamilies; }
    static std::string UniversalLinkURLSchemes() { return Instance()->universalLinkURLSchemes; }
    static std::string UniversalLinkAssociatedDomains() { return Instance()->universalLinkAssociatedDomains; }
    static std::string FacebookAppID() { return Instance()->facebookAppID; }

    void ReadFields(engine::ContentReader& reader) {
        reader.Field("appToken", appToken);
        reader.Field("isDesignedForFamilies", isDesignedForFamilies);
        reader.Field("eventTokenList", eventTokenList);
        reader.Field("universalLinkURLSchemes", universalLinkURLSchemes);
        reader.Field("universalLinkAssociatedDomains", universalLinkAssociatedDomains);
        reader.Field("facebookAppID", facebookAppID);
    }

private:
    std::once_flag tokensBuilt;
    std::map<std::string, std::string> eventTokens;
};

}  // namespace Modules::Adjust

ENGINE_REGISTER_TYPE(Modules::Adjust::ZkAdjustSettings, "Modules.Adjust", "ZkAdjustSettings");
