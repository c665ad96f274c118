#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestServiceData.h"

namespace AbTest {

// The A/B service's stored state: the format version and the applied manifest. Stored as a JSON
// object with "ManifestVersion" and "ManifestData"; the modified flag is never stored.
class AbTestServiceData : public Modules::General::Abstraction::IAbTestServiceData {
public:
    std::string ManifestVersion() const override { return manifestVersion; }
    void SetManifestVersion(const std::string& value) override { manifestVersion = value; }
    engine::Json ManifestData() const override { return manifestData; }
    void SetManifestData(engine::Json value) override { manifestData = std::move(value); }
    bool IsModified() const override { return modified; }
    void SetModified() override { modified = true; }
    // The stored manifest's group and tag; nullptr when nothing is stored. Raises
    // ManifestFormatException when the stored data does not fit a manifest.
    std::shared_ptr<Modules::General::Abstraction::IAbTestManifestInfo> GetManifestInfo() override;

    // Members of another kind count as absent (a damaged store never stops the start).
    static std::shared_ptr<AbTestServiceData> FromJson(const engine::Json& json);
    engine::Json ToJson() const;

private:
    std::string manifestVersion;
    engine::Json manifestData;
    bool modified = false;
};

}  // namespace AbTest

ENGINE_REGISTER_TYPE(AbTest::AbTestServiceData, "AbTest", "AbTestServiceData",
                     Modules::General::Abstraction::IAbTestServiceData);
