/*
 * Converts the remote configuration between JSON and its model, reading member names in either
 * letter case but writing them in one fixed spelling.
 */
#include "game/AbTestPlugin/Runtime/ApiClient/V2/RemoteConfigModel.h"

#include "game/AbTestPlugin/Runtime/ApiClient/V2/ManifestJson.h"

namespace AbTest::ApiClient::V2 {

RemoteConfigModel RemoteConfigModel::FromJson(const engine::Json& json) {
    ManifestJson::ExpectObject(json, "config");
    RemoteConfigModel model;
    model.version = ManifestJson::Text(ManifestJson::Member(json, "Version", true), "config.Version");
    model.data = ManifestJson::Object(ManifestJson::Member(json, "Data", true), "config.Data");
    return model;
}

engine::Json RemoteConfigModel::ToJson() const {
    engine::Json json = engine::Json::object();
    json["Version"] = version;
    // Data that was absent on reading is written as null, which FromJson accepts as absent again.
    json["Data"] = data;
    return json;
}

}  // namespace AbTest::ApiClient::V2
