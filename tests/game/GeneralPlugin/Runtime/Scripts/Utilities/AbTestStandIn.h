/*
 * Gives tests an IAbTestService whose data lookup they control. A test assigns a callable to
 * answer, and GetTestData passes it the requested type and returns the result as is. The other
 * members return fixed or empty results or ignore their arguments, apart from the tests data,
 * which is kept as set.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IAbTestService.h"

namespace NetworkTesting {

// The A/B service's one operation these services use: GetTestData gives what the test hands it,
// or raises as the service does for a type its data set does not hold.
class AbTestStandIn final : public Modules::General::Abstraction::IAbTestService {
public:
    using Data = std::shared_ptr<Modules::General::Abstraction::IAbTestData>;
    // Empty by default, which makes GetTestData throw whatever the type. A callable may itself
    // return null or throw for chosen types.
    std::function<Data(Modules::General::Ioc::Type)> answer;

    std::shared_ptr<Modules::General::Abstraction::IAbTestData> GetTestData(
        Modules::General::Ioc::Type type) override {
        // Checked first because calling an empty std::function would raise std::bad_function_call
        // and not this runtime_error.
        if (!answer) {
            throw std::runtime_error("The A/B data set holds no such type.");
        }
        return answer(type);
    }

    bool IsReady() const override { return true; }
    const TestsDataMap& TestsData() const override { return data; }
    void SetTestsData(TestsDataMap value) override { data = std::move(value); }
    bool ShouldUseTestUrl() const override { return false; }
    void SetShouldUseTestUrl(bool) override {}
    std::shared_ptr<Modules::General::Abstraction::IAbTestManifestModel> RemoteManifestModel()
        const override {
        return nullptr;
    }
    std::string GetDefaultGroupName() override { return {}; }
    std::string CurrentGroupName() const override { return {}; }
    std::shared_ptr<Modules::General::Abstraction::IAbTestServiceData> LoadServiceData() override {
        return nullptr;
    }
    void SetManifest(const std::shared_ptr<Modules::General::Abstraction::IAbTestManifestModel>&,
                     const std::string&, const engine::Json&, const std::string&) override {}
    void ResetAbTestData() override {}

private:
    TestsDataMap data;
};

}  // namespace NetworkTesting
