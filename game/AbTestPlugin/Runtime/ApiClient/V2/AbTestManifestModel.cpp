/*
 * Reads the received manifest into two optional parts and turns them into the manifest a device
 * applies. FromJson leaves an absent part null, and ToManifest and ToJson test for that before
 * using it. ToManifest rolls the group anew on each call, so two calls on one model can give
 * different groups.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifestModel.h"

#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestManifest.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestJson.h"

namespace AbTest::ApiClient::V2 {

void AbTestManifestModel::SetAbTest(std::shared_ptr<Modules::General::Abstraction::IAbTestDataModel> value) {
    // Ownership is shared with the caller, so later changes to the object show here; a failed cast
    // also drops the part held before.
    abTest = std::dynamic_pointer_cast<AbTestDataModel>(value);
}

void AbTestManifestModel::SetRemoteConfig(
    std::shared_ptr<Modules::General::Abstraction::IRemoteConfigModel> value) {
    remoteConfig = std::dynamic_pointer_cast<RemoteConfigModel>(value);
}

std::shared_ptr<AbTestManifest> AbTestManifestModel::ToManifest(engine::RandomGenerator* random) const {
    auto manifest = std::make_shared<AbTestManifest>();
    // Set first, so it stands when there is no test or the roll gives no group.
    manifest->SetAbTestGroupName(AbTestManifest::DefaultGroupName);
    if (abTest) {
        auto [name, group] =
            random != nullptr ? abTest->GetRandomTestData(*random) : abTest->GetRandomTestData();
        if (!name.empty()) {
            manifest->SetAbTestGroupName(name);
            if (group.is_object()) {
                // The group is a copy returned by the roll, so moving from it leaves the model
                // intact.
                manifest->AbTestData = std::move(group);
            }
        }
    }
    // Applied whatever the roll gave, so devices outside the test get the configuration too. The
    // entity tag stays empty, as the model carries none.
    if (remoteConfig) {
        manifest->RemoteConfigData = remoteConfig->Data();
        manifest->RemoteConfigVersion = remoteConfig->Version();
    }
    return manifest;
}

std::shared_ptr<AbTestManifestModel> AbTestManifestModel::FromJson(const engine::Json& json) {
    ManifestJson::ExpectObject(json, "manifest");
    auto model = std::make_shared<AbTestManifestModel>();
    const engine::Json* config = ManifestJson::Member(json, "config", true);
    // An explicit null counts as absent, which matches ToJson writing null for an empty part.
    if (config != nullptr && !config->is_null()) {
        model->remoteConfig = std::make_shared<RemoteConfigModel>(RemoteConfigModel::FromJson(*config));
    }
    const engine::Json* test = ManifestJson::Member(json, "ab_test", true);
    if (test != nullptr && !test->is_null()) {
        model->abTest = std::make_shared<AbTestDataModel>(AbTestDataModel::FromJson(*test));
    }
    return model;
}

engine::Json AbTestManifestModel::ToJson() const {
    engine::Json json = engine::Json::object();
    json["config"] = remoteConfig ? remoteConfig->ToJson() : engine::Json();
    json["ab_test"] = abTest ? abTest->ToJson() : engine::Json();
    return json;
}

}  // namespace AbTest::ApiClient::V2
