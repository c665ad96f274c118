/*
 * Checks that the start-up configuration and the class registry agree on the Android bridge
 * services. The registry is filled first, then the configuration is loaded anew, and each expected
 * row is looked up in both. The two are process-wide, so the test clears them before it starts and
 * again at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GeneralPlugin/Runtime/Scripts/Android/AndroidAutoRotationLockService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/NativeBridgeServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueueConfiguration.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/AdvertisingIdentifierService.h"

namespace NativeBridgeServiceClassesTests {
namespace {

using namespace Modules::General;

// The committed start-up configuration lists the bridge's three services, and each row names a
// registered class with its order and contract.
TEST(NativeBridgeServiceClassesTest, ConfiguredRowsResolveToTheRegisteredServices) {
    // Starting empty means that every class found below was put there by Register and not by an
    // earlier test.
    ServiceClassRegistry::Clear();
    NativeBridgeServiceClasses::Register();
    InitializationQueueConfiguration::RegisterSettings();
    // Drops an instance that may have been created earlier, so the one fetched next is made after
    // the settings were registered.
    InitializationQueueConfiguration::ResetInstance();
    const auto configuration = InitializationQueueConfiguration::Instance();
    ASSERT_TRUE(configuration);

    struct Row {
        Ioc::Type type;
        const char* name;
        int order;
    };
    const Row rows[] = {
        {Ioc::TypeOf<Utilities::AdvertisingIdentifierService>(),
         "Modules.General.Utilities.AdvertisingIdentifierService, GeneralPlugin", -20000},
        {Ioc::TypeOf<SystemPopupService>(), "Modules.General.SystemPopupService, GeneralPlugin", -300},
        {Ioc::TypeOf<AndroidAutoRotationLockService>(),
         "Modules.General.AndroidAutoRotationLockService, GeneralPlugin", 5},
    };
    for (const auto& row : rows) {
        // The row is followed in both directions: from type to binding and name, then from the
        // name back to the class. A misspelt name would break the second step even if the type is
        // bound.
        EXPECT_NE(configuration->GetBinding(row.type), nullptr) << row.name;
        EXPECT_EQ(ServiceClassRegistry::FullyQualifiedName(row.type), row.name);
        const ServiceClass* found = ServiceClassRegistry::Find(row.name);
        // The pointer and then the attribute are dereferenced below, so a missing one has to end
        // the test here.
        ASSERT_NE(found, nullptr) << row.name;
        ASSERT_TRUE(found->Attribute()) << row.name;
        EXPECT_EQ(found->Attribute()->Order(), row.order) << row.name;
    }
    InitializationQueueConfiguration::ResetInstance();
    ServiceClassRegistry::Clear();
}

}  // namespace
}  // namespace NativeBridgeServiceClassesTests
