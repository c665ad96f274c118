#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestData.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestManifestInfo.h"

namespace AbTest::ApiClient::V2 {

// The manifest applied on this device, stored in the service state: the server's entity tag, the
// remote configuration and the group the device joined with that group's values.
class AbTestManifest : public Modules::General::Abstraction::IAbTestManifestInfo {
public:
    static constexpr const char* FormatVersion = "2.0";
    static constexpr const char* DefaultGroupName = "hardcoded";

    std::string AbTestGroupName() const override { return abTestGroupName; }
    void SetAbTestGroupName(const std::string& value) override { abTestGroupName = value; }
    std::string ETag() const override { return eTag; }
    void SetETag(const std::string& value) override { eTag = value; }

    // Version followed by "_default" when remote-configuration data is present, else "hardcoded".
    std::string RemoteConfigAlias() const;

    // Fills the objects in order, first from the remote configuration, then from the group's values.
    void PopulateTestsData(
        const std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>>& data) const;

    static std::shared_ptr<AbTestManifest> CreateDefault();
    // The stored form: "ETag", "RemoteConfigVersion", "RemoteConfigData", "AbTestGroupName",
    // "AbTestData", in this order. FromJson raises ManifestFormatException on misfit and when no group
    // is named.
    static std::shared_ptr<AbTestManifest> FromJson(const engine::Json& json);
    engine::Json ToJson() const;

    std::string RemoteConfigVersion;
    engine::Json RemoteConfigData;
    engine::Json AbTestData;

private:
    std::string eTag;
    std::string abTestGroupName;
};

}  // namespace AbTest::ApiClient::V2

ENGINE_REGISTER_TYPE(AbTest::ApiClient::V2::AbTestManifest, "AbTest.ApiClient.V2", "AbTestManifest",
                     Modules::General::Abstraction::IAbTestManifestInfo);
