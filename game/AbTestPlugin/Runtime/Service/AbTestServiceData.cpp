/*
 * Turns the stored A/B state into JSON and back, and parses the stored manifest on demand.
 * FromJson takes the manifest as it stands, so a misfit only shows when GetManifestInfo parses it.
 */
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceData.h"

#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifest.h"

namespace AbTest {

std::shared_ptr<Modules::General::Abstraction::IAbTestManifestInfo> AbTestServiceData::GetManifestInfo() {
    // Null and an empty object both mean that nothing is stored; an empty array still goes to the
    // parser.
    if (manifestData.is_null() || (manifestData.is_object() && manifestData.empty())) {
        return nullptr;
    }
    return ApiClient::V2::AbTestManifest::FromJson(manifestData);
}

std::shared_ptr<AbTestServiceData> AbTestServiceData::FromJson(const engine::Json& json) {
    auto data = std::make_shared<AbTestServiceData>();
    if (!json.is_object()) {
        return data;
    }
    const auto version = json.find("ManifestVersion");
    // A version of another kind, such as the number 2, leaves the string empty.
    if (version != json.end() && version->is_string()) {
        data->manifestVersion = version->get<std::string>();
    }
    const auto manifest = json.find("ManifestData");
    if (manifest != json.end() && !manifest->is_null()) {
        data->manifestData = *manifest;
    }
    return data;
}

engine::Json AbTestServiceData::ToJson() const {
    engine::Json json = engine::Json::object();
    json["ManifestVersion"] = manifestVersion;
    json["ManifestData"] = manifestData;
    return json;
}

}  // namespace AbTest
