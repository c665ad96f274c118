#pragma once

#include <memory>

#include "engine/base/Json.h"
#include "engine/base/Type.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestDataModel.h"
#include "game/AbTestPlugin/Runtime/ApiClient/V2/RemoteConfigModel.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestManifestModel.h"

namespace AbTest::ApiClient::V2 {

class AbTestManifest;

// The server's manifest as received: remote configuration ("config") and running test ("ab_test").
class AbTestManifestModel : public Modules::General::Abstraction::IAbTestManifestModel {
public:
    std::shared_ptr<Modules::General::Abstraction::IAbTestDataModel> AbTest() const override {
        return abTest;
    }
    // Only an AbTestDataModel is taken; anything else leaves the member empty.
    void SetAbTest(std::shared_ptr<Modules::General::Abstraction::IAbTestDataModel> value) override;
    std::shared_ptr<Modules::General::Abstraction::IRemoteConfigModel> RemoteConfig() const override {
        return remoteConfig;
    }
    // Only a RemoteConfigModel is taken; anything else leaves the member empty.
    void SetRemoteConfig(std::shared_ptr<Modules::General::Abstraction::IRemoteConfigModel> value) override;

    const std::shared_ptr<AbTestDataModel>& AbTestModel() const noexcept { return abTest; }
    const std::shared_ptr<RemoteConfigModel>& RemoteConfigData() const noexcept { return remoteConfig; }

    // The applied manifest this model gives a device seeing it for the first time (rolls the group).
    std::shared_ptr<AbTestManifest> ToManifest(engine::RandomGenerator* random = nullptr) const;

    // A JSON object with optional "config" and "ab_test" (names matched ignoring case);
    // ManifestFormatException when it does not fit.
    static std::shared_ptr<AbTestManifestModel> FromJson(const engine::Json& json);
    engine::Json ToJson() const;

private:
    std::shared_ptr<RemoteConfigModel> remoteConfig;
    std::shared_ptr<AbTestDataModel> abTest;
};

}  // namespace AbTest::ApiClient::V2

ENGINE_REGISTER_TYPE(AbTest::ApiClient::V2::AbTestManifestModel, "AbTest.ApiClient.V2", "AbTestManifestModel",
                     Modules::General::Abstraction::IAbTestManifestModel);
