/*
 * Checks that the class names of the analytics services can be found in the registry, are bound in
 * the queue configuration and carry the expected order. The classes and settings are registered
 * first, then the configuration is loaded and each row is looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/AbTestPlugin/Runtime/Service/AbTestServiceClasses.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

namespace {

using namespace Modules::General;

// The shipped queue configuration lists the analytics pipeline's services at their orders.
TEST(AnalyticsServiceClassesTest, ShippedRowsResolveToTheServicesAtTheirOrders) {
    // The registry is shared by the whole process, so it is emptied here and again at the end to
    // keep tests from seeing each other's classes.
    ServiceClassRegistry::Clear();
    Modules::Analytics::AnalyticsServiceClasses::Register();
    AbTest::AbTestServiceClasses::Register();
    InitializationQueueConfiguration::RegisterSettings();
    // Drops an instance left by earlier code, so the next call does not reuse it.
    InitializationQueueConfiguration::ResetInstance();
    const auto configuration = InitializationQueueConfiguration::Instance();
    ASSERT_TRUE(configuration);
    const std::vector<std::pair<std::string, int>> rows = {
        {"Modules.Adjust.PurchaseAnalyticsImplementor, AdjustPlugin", -7500},
        {"Modules.Analytics.AnalyticsManager, AnalyticsPlugin", -999},
        {"AbTest.AbTestService, AbTestPlugin", -202},
        {"Modules.Analytics.AnalyticsProcessor, AnalyticsPlugin", 1},
        {"Modules.AbTest.SamplingService, AbTestPlugin", 3},
    };
    for (const auto& [name, order] : rows) {
        // The pointer and the attribute are asserted because they are dereferenced next.
        const ServiceClass* found = ServiceClassRegistry::Find(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_NE(configuration->GetBinding(found->Type()), nullptr) << name;
        ASSERT_TRUE(found->Attribute()) << name;
        EXPECT_EQ(found->Attribute()->Order(), order) << name;
    }
    InitializationQueueConfiguration::ResetInstance();
    ServiceClassRegistry::Clear();
}

}  // namespace
