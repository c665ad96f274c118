/*
 * Checks the argument list that ZkNotificationManager hands to the Java side when it schedules a
 * notification, and the rules of NotificationDataBuilder. A test schedules through the manager,
 * then reads the arguments back by key from the simulated Android peripherals. Init changes what
 * later schedules send, so the first test schedules once before it and once after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/platform/java/JavaVm.h"
#include "engine/storage/ApplicationPaths.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Notification/NotificationData.h"
#include "game/GeneralPlugin/Runtime/Obsolete/Notification/ZkNotificationManager.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkAndroidJavaSingletone.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/ExpectThrow.h"

namespace Modules::Notification::Obsolete::test {
namespace {

class ZkNotificationManagerTest : public engine::test::AndroidSideTest {
protected:
    ZkNotificationManagerTest() {
        // The Java singletons outlive a single test, so they are reset both here and in the
        // destructor to keep one test's state out of the next.
        ZkAndroidJavaSingletones::ResetAll();
        engine::ApplicationPaths::SetResourcesPath(TOBBLE_RESOURCES);
    }
    ~ZkNotificationManagerTest() override { ZkAndroidJavaSingletones::ResetAll(); }

    engine::JavaArgs Scheduled(const std::string& key) {
        const auto all = side->Peripherals().CustomNotifications();
        // Gives the newest schedule under the key. An unknown key yields an empty list, so a
        // missing notification fails the comparison instead of throwing from at().
        return all.count(key) > 0 ? all.at(key).back().arguments : engine::JavaArgs{};
    }
};

TEST_F(ZkNotificationManagerTest, TwelveArgumentsInOrderBeforeAndAfterInit) {
    const engine::DateTime fire(2027, 3, 4, 21, 5, 9);
    // Before Init: no image names, zero colours.
    ZkNotificationManager::ScheduleLocalNotification("daily", "1", "Come back", "Tobble misses you", fire, 2);
    // Arguments 2 to 4 are the image names, 6 and 8 the colours, 9 the fire time as month/day/year
    // on a 24-hour clock, and 10 the repeat days, here the 2 passed in.
    EXPECT_EQ(
        Scheduled("daily"),
        (engine::JavaArgs{std::string("daily"), std::string("1"), engine::JavaValue(), engine::JavaValue(),
                          engine::JavaValue(), std::string("Come back"), 0, std::string("Tobble misses you"),
                          0, std::string("03/04/2027 21:05:09"), 2, engine::JavaValue()}));

    ZkNotificationManager::Init();
    EXPECT_EQ(engine::JavaVm::Instance().CallsOf(ZkNotificationManager::MethodInit).size(), 1U);
    auto weekly = NotificationDataBuilder()
                      .SetKey("weekly")
                      .SetId("7")
                      .SetTitle("Hi")
                      .SetFireDate(fire)
                      .SetCustomViewFactoryClassName("org.example.View")
                      .Build();
    ZkNotificationManager::ScheduleLocalNotification(weekly);
    // After Init both colours are -16777216, which is 0xFF000000 read as a signed 32-bit integer:
    // opaque black. The unset body is sent as an empty value, and the repeat falls back to 1.
    EXPECT_EQ(Scheduled("weekly"),
              (engine::JavaArgs{std::string("weekly"), std::string("7"), std::string("app_icon_small"),
                                std::string("app_icon_large"), std::string("app_static_splash"),
                                std::string("Hi"), -16777216, engine::JavaValue(), -16777216,
                                std::string("03/04/2027 21:05:09"), 1, std::string("org.example.View")}));
    ZkNotificationManager::CancelAllLocalNotification("weekly");
    EXPECT_EQ(side->Peripherals().CustomNotifications().count("weekly"), 0U);
    // The fourth component moves to the top byte and the other three keep their order below it, as
    // in Android colour integers.
    EXPECT_EQ(ZkNotificationManager::Pack({0x12, 0x34, 0x56, 0x78}), 0x78123456);
}

TEST_F(ZkNotificationManagerTest, TheBuilderNamesTheFirstMissingFieldAndHandsOutCopies) {
    NotificationDataBuilder builder;
    // Required fields are checked in the order Key, Id, Title, and a failed Build leaves the
    // builder usable. Fire date and body are not required, as the Build after SetTitle succeeds
    // without them.
    EXPECT_THROW_MESSAGE(builder.Build(), engine::ArgumentNullException,
                         engine::ArgumentNullException("Key").Message());
    builder.SetKey("k");
    EXPECT_THROW_MESSAGE(builder.Build(), engine::ArgumentNullException,
                         engine::ArgumentNullException("Id").Message());
    builder.SetId("i");
    EXPECT_THROW_MESSAGE(builder.Build(), engine::ArgumentNullException,
                         engine::ArgumentNullException("Title").Message());
    builder.SetTitle("t");
    const auto first = builder.Build();
    // Changing the builder afterwards must not reach the object already built: first keeps its
    // title and the default repeat of 1, while the next Build gives 3.
    builder.SetTitle("changed").SetDaysRepeat(3);
    EXPECT_EQ(first.Title, "t");
    EXPECT_EQ(first.DaysRepeat, 1);
    EXPECT_EQ(builder.Build().DaysRepeat, 3);
}

}  // namespace
}  // namespace Modules::Notification::Obsolete::test
