#pragma once

#include <string>

#include "engine/base/Json.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IRemoteConfigModel.h"

namespace AbTest::ApiClient::V2 {

// The manifest's remote configuration ("config"): its version and its values.
class RemoteConfigModel : public Modules::General::Abstraction::IRemoteConfigModel {
public:
    std::string Version() const override { return version; }
    void SetVersion(const std::string& value) override { version = value; }
    engine::Json Data() const override { return data; }
    void SetData(engine::Json value) override { data = std::move(value); }

    // Members "Version" and "Data", names matched ignoring case; ManifestFormatException on misfit.
    static RemoteConfigModel FromJson(const engine::Json& json);
    engine::Json ToJson() const;

private:
    std::string version;
    engine::Json data;
};

}  // namespace AbTest::ApiClient::V2

ENGINE_REGISTER_TYPE(AbTest::ApiClient::V2::RemoteConfigModel, "AbTest.ApiClient.V2", "RemoteConfigModel",
                     Modules::General::Abstraction::IRemoteConfigModel);
