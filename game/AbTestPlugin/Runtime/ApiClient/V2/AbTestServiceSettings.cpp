#include "game/AbTestPlugin/Runtime/ApiClient/V2/AbTestServiceSettings.h"

#include <algorithm>
#include <utility>

namespace AbTest::ApiClient::V2 {

namespace {

#ifndef TOBBLE_ABTEST_ENDPOINT
#define TOBBLE_ABTEST_ENDPOINT ""
#endif

// The A/B service's base address, a build setting (TOBBLE_ABTEST_ENDPOINT, empty in the repository:
// no request is made and the stored or default manifest applies); the service appends its paths.
constexpr const char* DefaultEndpoint = TOBBLE_ABTEST_ENDPOINT;

}  // namespace

AbTestServiceSettings::AbTestServiceSettings() : endpoint(DefaultEndpoint) {}

AbTestServiceSettings::AbTestServiceSettings(std::string resourceName) : AbTestServiceSettings() {
    testManifestResourceName = std::move(resourceName);
}

std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>> AbTestServiceSettings::TestData()
    const {
    std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>> all;
    all.reserve(order.size());
    for (const auto& type : order) {
        all.push_back(testsData.at(type));
    }
    return all;
}

void AbTestServiceSettings::SetTestData(
    const std::vector<std::shared_ptr<Modules::General::Abstraction::IAbTestData>>& value) {
    for (const auto& data : value) {
        if (!data) {
            continue;
        }
        const Modules::General::Ioc::Type type = Modules::General::Ioc::Type::FromTypeInfo(typeid(*data));
        if (std::find(order.begin(), order.end(), type) == order.end()) {
            order.push_back(type);
        }
        testsData[type] = data;
    }
}

}  // namespace AbTest::ApiClient::V2
