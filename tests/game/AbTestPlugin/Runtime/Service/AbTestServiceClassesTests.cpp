/*
 * Checks that the shipped initialization queue and the registered service classes agree on the A/B
 * test service, both by type and by its configured name. The registry and the configuration are
 * process-wide, so the test empties them before and after its work.
 */
#include <gtest/gtest.h>

#include "game/AbTestPlugin/Runtime/Service/AbTestService.h"
#include "game/AbTestPlugin/Runtime/Service/AbTestServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

namespace {

using namespace Modules::General;

// The shipped queue configuration names the A/B service, which starts at -202 as IAbTestService.
TEST(AbTestServiceClassesTest, ConfiguredRowResolvesToTheService) {
    ServiceClassRegistry::Clear();
    AbTest::AbTestServiceClasses::Register();
    InitializationQueueConfiguration::RegisterSettings();
    // Dropped after the settings are registered, so that the next Instance call cannot return a
    // configuration cached by an earlier test.
    InitializationQueueConfiguration::ResetInstance();
    const auto configuration = InitializationQueueConfiguration::Instance();
    ASSERT_TRUE(configuration);
    EXPECT_NE(configuration->GetBinding(Ioc::TypeOf<AbTest::AbTestService>()), nullptr);
    const ServiceClass* found = ServiceClassRegistry::Find("AbTest.AbTestService, AbTestPlugin");
    // Fatal, because the following lines dereference the result.
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->Attribute());
    EXPECT_EQ(found->Attribute()->Order(), -202);
    InitializationQueueConfiguration::ResetInstance();
    ServiceClassRegistry::Clear();
}

}  // namespace
