/*
 * Fills test data objects from the applied manifest and converts it from and to its stored JSON.
 * Remote configuration and group values count only when they are non-empty objects, which
 * HasContent decides for both the alias and the filling. FromJson reads the keys that ToJson
 * writes, so the two must change together.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifest.h"

#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestFormatException.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestJson.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestDataBinding.h"

namespace AbTest::ApiClient::V2 {

namespace {

// A default-constructed Json is null, so parts that were never set are turned away here too.
bool HasContent(const engine::Json& json) {
    return json.is_object() && !json.empty();
}

}  // namespace

std::string AbTestManifest::RemoteConfigAlias() const {
    // Version "7" with data gives "7_default"; a version without data still gives the default
    // name.
    return HasContent(RemoteConfigData) ? RemoteConfigVersion + "_default" : std::string(DefaultGroupName);
}

void AbTestManifest::PopulateTestsData(
    const std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>>& data) const {
    for (const auto& object : data) {
        if (!object) {
            continue;
        }
        if (HasContent(RemoteConfigData)) {
            AbTestDataBinding::Fill(*object, RemoteConfigData);
        }
        // The group's values are applied after the remote configuration; swapping the two steps
        // would apply the general values last.
        if (HasContent(AbTestData)) {
            AbTestDataBinding::Fill(*object, AbTestData);
        }
    }
}

std::shared_ptr<AbTestManifest> AbTestManifest::CreateDefault() {
    auto manifest = std::make_shared<AbTestManifest>();
    // Only the name is set. Both data members stay null, so PopulateTestsData leaves its objects
    // untouched.
    manifest->abTestGroupName = DefaultGroupName;
    return manifest;
}

std::shared_ptr<AbTestManifest> AbTestManifest::FromJson(const engine::Json& json) {
    ManifestJson::ExpectObject(json, "ManifestData");
    auto manifest = std::make_shared<AbTestManifest>();
    manifest->eTag = ManifestJson::Text(ManifestJson::Member(json, "ETag", false), "ETag");
    manifest->RemoteConfigVersion =
        ManifestJson::Text(ManifestJson::Member(json, "RemoteConfigVersion", false), "RemoteConfigVersion");
    manifest->RemoteConfigData =
        ManifestJson::Object(ManifestJson::Member(json, "RemoteConfigData", false), "RemoteConfigData");
    manifest->abTestGroupName =
        ManifestJson::Text(ManifestJson::Member(json, "AbTestGroupName", false), "AbTestGroupName");
    // Every applied manifest names its group ("hardcoded" at least); one without is damaged.
    if (manifest->abTestGroupName.empty()) {
        throw ManifestFormatException("The stored manifest names no group (AbTestGroupName).");
    }
    manifest->AbTestData =
        ManifestJson::Object(ManifestJson::Member(json, "AbTestData", false), "AbTestData");
    return manifest;
}

engine::Json AbTestManifest::ToJson() const {
    engine::Json json = engine::Json::object();
    json["ETag"] = eTag;
    json["RemoteConfigVersion"] = RemoteConfigVersion;
    json["RemoteConfigData"] = RemoteConfigData;
    // An empty name is written as it stands, but FromJson refuses it, so a group must be set
    // before the manifest is stored.
    json["AbTestGroupName"] = abTestGroupName;
    json["AbTestData"] = AbTestData;
    return json;
}

}  // namespace AbTest::ApiClient::V2
