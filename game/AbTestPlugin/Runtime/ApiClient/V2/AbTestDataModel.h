#pragma once

#include <string>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/RandomGenerator.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestDataModel.h"

namespace AbTest::ApiClient::V2 {

// The manifest's running test ("ab_test"): the share of devices that join and the groups by name.
class AbTestDataModel : public Modules::General::Abstraction::IAbTestDataModel {
public:
    static constexpr const char* DistributionPercent = "distributionPercent";

    int Percent() const override { return percent; }
    void SetPercent(int value) override { percent = value; }
    engine::Json Data() const override { return data; }
    void SetData(engine::Json value) override { data = std::move(value); }

    // The group roll on the process's generator; an empty name means no group.
    std::pair<std::string, engine::Json> GetRandomTestData() override;
    // The roll on the given generator: r1 < percent joins, then r2 against the weights in
    // ascending order (equal weights keep their manifest order).
    std::pair<std::string, engine::Json> GetRandomTestData(engine::RandomGenerator& random) const;

    // Members "percent" and "data", names matched ignoring case; ManifestFormatException on misfit.
    static AbTestDataModel FromJson(const engine::Json& json);
    engine::Json ToJson() const;

private:
    int percent = 0;
    engine::Json data;
};

}  // namespace AbTest::ApiClient::V2

ENGINE_REGISTER_TYPE(AbTest::ApiClient::V2::AbTestDataModel, "AbTest.ApiClient.V2", "AbTestDataModel",
                     Modules::General::Abstraction::IAbTestDataModel);
