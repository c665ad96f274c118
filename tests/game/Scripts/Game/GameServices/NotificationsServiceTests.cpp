#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ScopedFakeClock.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/Notifications/NotificationsService.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "tests/game/Scripts/Game/GameServices/MetaServiceStandIns.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Game::BusinessLogic::Models::OfferModel;
using Game::BusinessLogic::Models::OfferType;
using Game::GameServices::Notifications::NotificationsService;
using Modules::General::Services;
namespace A = Modules::General::Abstraction;

// Knows two cells and answers null for any other key. The cells are public so that a test can flip
// their flags before or after Initialize.
class Offers final : public Game::BusinessLogic::Models::OfferCollection {
public:
    std::shared_ptr<OfferModel> TryGetChild(const std::string& cellKey) const override {
        return cellKey == "BlockedCouponOffer" ? coupon : cellKey == "DailyRewardOffer" ? gift : nullptr;
    }
    std::shared_ptr<OfferModel> coupon = std::make_shared<OfferModel>();
    std::shared_ptr<OfferModel> gift = std::make_shared<OfferModel>();
};

// Replaces the interval arithmetic with two distinct fixed times, 2 hours for the blocked ticket
// and 90 minutes otherwise. Because they differ, a test would notice if the ticket and the gift
// were mixed up.
class Intervals final : public Game::GameServices::OfferServices::OfferService {
public:
    bool CheckEndOfferInterval(OfferType type, bool, TimeSpan& remaining, float) override {
        // The caller takes the time from this reference argument; the returned false is the same
        // for both offers.
        remaining =
            type == OfferType::BlockedCouponOffer ? TimeSpan::FromHours(2) : TimeSpan::FromMinutes(90);
        return false;
    }
};

// The shipped notification configuration (one daily reminder: 24 hours, 3 days), on a fixed clock.
class NotificationsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved state and loaded resources are shared by the whole process. Clearing them first
        // keeps a test from seeing what an earlier one left behind.
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        configs = std::make_shared<Game::GameServices::ConfigServices::ConfigsService>();
        configs->Awake();
        configs->notificationsConfig =
            engine::AssetRef<Game::GameServices::Notifications::NotificationsConfig>(
                "Configs/Notifications/NotificationsConfig");
        // The base type is named on purpose: the context matches types exactly, and deduction
        // would file the model under Offers, where a request for OfferCollection does not find it.
        context->Put<Game::BusinessLogic::Models::OfferCollection>("Offers", offers);
        Services::CreateServiceSingleton<Game::GameServices::ConfigServices::IConfigsService,
                                         Game::GameServices::ConfigServices::ConfigsService>(configs);
        // The fixture keeps its own pointer to the registered object, which is how tests read the
        // calls and flip the switch.
        Services::CreateServiceSingleton<A::INotificationManager, MetaStandIns::Notifications>(manager);
        Services::CreateServiceSingleton<Game::BusinessLogic::Base::IContextService, MetaStandIns::Context>(
            context);
        Services::CreateServiceSingleton<Game::GameServices::OfferServices::OfferService, Intervals>(
            intervals);
        // The two cells use opposite senses of the flag: the ticket reminder is registered when
        // its cell is activated, the gift reminder when its cell is not.
        offers->coupon->CellActivated = true;  // a ticket is blocked: due later
        offers->gift->CellActivated = false;   // a gift is due later
    }
    void TearDown() override {
        // Members are destroyed only after TearDown, so without this reset the service would
        // outlive the state and resources released below.
        service.reset();
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
    }
    // Returns the first entry with the id, or null. The pointer goes into the manager's vector, so
    // a later registration may invalidate it; use it before triggering more.
    const A::NotificationData* Registered(const std::string& id) const {
        for (const auto& data : manager->registered) {
            if (data.notificationId == id) {
                return &data;
            }
        }
        return nullptr;
    }

    // Declared first, so the time is already fixed when the members below are built and stays
    // fixed until they are gone.
    engine::ScopedFakeClock clock{DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
    std::shared_ptr<Game::GameServices::ConfigServices::ConfigsService> configs;
    std::shared_ptr<MetaStandIns::Notifications> manager = std::make_shared<MetaStandIns::Notifications>();
    std::shared_ptr<MetaStandIns::Context> context = std::make_shared<MetaStandIns::Context>();
    std::shared_ptr<Offers> offers = std::make_shared<Offers>();
    std::shared_ptr<Intervals> intervals = std::make_shared<Intervals>();
    // Constructed with the fixture, before SetUp has registered any singleton. Each test calls
    // Initialize itself, once its neighbours are in place.
    std::unique_ptr<NotificationsService> service = std::make_unique<NotificationsService>();
};

// Pins the full start sequence. Each reminder is unregistered just before it is registered, so
// starting again replaces a reminder instead of adding a second one.
TEST_F(NotificationsServiceTest, StartClearsThenRegistersDailyTicketAndGiftOnTheirDates) {
    engine::ScopedLogCapture log;
    const DateTime now = DateTime::Now();
    service->Initialize();
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"initialize", "clear", "unregister daily_reminder",
                                                        "register daily_reminder", "unregister free_ticket",
                                                        "register free_ticket", "unregister daily_gift",
                                                        "register daily_gift"}));
    const auto* daily = Registered("daily_reminder");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->fireDate, now + TimeSpan::FromDays(1));
    // The daily reminder repeats for 3 days, while the ticket reminder is shown once.
    EXPECT_EQ(daily->notificationShowCount, 3);
    EXPECT_FALSE(daily->notificationText.empty());
    EXPECT_TRUE(daily->notificationTitle.empty());
    ASSERT_NE(Registered("free_ticket"), nullptr);
    EXPECT_EQ(Registered("free_ticket")->fireDate, now + TimeSpan::FromHours(2));
    EXPECT_EQ(Registered("free_ticket")->notificationShowCount, 1);
    EXPECT_EQ(Registered("daily_gift")->fireDate, now + TimeSpan::FromMinutes(90));
    // The remaining times come from Intervals: 2 hours prints as 02:00:00 and 90 minutes as
    // 01:30:00.
    EXPECT_TRUE(log->Contains("Time to next free roulette ticket = 02:00:00"));
    EXPECT_TRUE(log->Contains("Time to next daily gift = 01:30:00"));
    EXPECT_TRUE(log->Contains("Try register notification with id daily_reminder fire time is "));
}

// Inverts both flags set in SetUp. The daily reminder does not depend on a cell and is still
// registered.
TEST_F(NotificationsServiceTest, CellsThatAreNotDueRegisterNothing) {
    offers->coupon->CellActivated = false;
    offers->gift->CellActivated = true;
    service->Initialize();
    EXPECT_NE(Registered("daily_reminder"), nullptr);
    EXPECT_EQ(Registered("free_ticket"), nullptr);
    EXPECT_EQ(Registered("daily_gift"), nullptr);
}

// While the switch is off, both start-up and a custom notification leave the manager untouched.
// The events that follow still get a reaction, so Initialize has to hook them up even when it
// registers nothing.
TEST_F(NotificationsServiceTest, DisabledNotificationsAreSwitchedOnByADailyGiftAndIgnoredByATicket) {
    manager->enabled = false;
    engine::ScopedLogCapture log;
    service->Initialize();
    EXPECT_TRUE(manager->calls.empty());
    service->RegisterCustomNotification("test", "Hello", DateTime::Now(), 1);
    EXPECT_TRUE(log->Contains("Notifications are not enabled"));
    EXPECT_TRUE(manager->calls.empty());

    // The ticket reminder does not look at the switch.
    Basement::GEvent::Call(Common::Events::CommonEvents::onFreeRouletteTicketTaken);
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"unregister free_ticket", "register free_ticket"}));
    EXPECT_FALSE(manager->enabled);

    // Drops the ticket's two entries so that the next comparison sees only what the gift event
    // caused.
    manager->calls.clear();
    Basement::GEvent::Call(Common::Events::CommonEvents::onDailyGiftTaken);
    EXPECT_TRUE(manager->enabled);
    // The gift event turns the switch on first and then registers all three reminders. Unlike the
    // start sequence, this one has no "clear".
    EXPECT_EQ(manager->calls, (std::vector<std::string>{
                                  "enabled true", "initialize", "unregister daily_reminder",
                                  "register daily_reminder", "unregister free_ticket", "register free_ticket",
                                  "unregister daily_gift", "register daily_gift"}));
    EXPECT_TRUE(log->Contains("Notification enabled set to true"));
}

// Destruction has to detach the event handlers, because the global event would otherwise call into
// a freed service.
TEST_F(NotificationsServiceTest, AServiceDestroyedHearsNoMoreEvents) {
    service->Initialize();
    service.reset();
    // Start-up has already filled the log; without clearing it the final check would fail whatever
    // the event did.
    manager->calls.clear();
    Basement::GEvent::Call(Common::Events::CommonEvents::onDailyGiftTaken);
    EXPECT_TRUE(manager->calls.empty());
}

}  // namespace
