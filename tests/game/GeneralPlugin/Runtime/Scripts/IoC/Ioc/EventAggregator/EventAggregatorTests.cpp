/*
 * Checks how a published event finds its subscribers, first on local aggregators and then through
 * the static dispatcher. Function subscriptions are matched against the static type under which an
 * event is published, while handler objects added through AnyPtr also see events derived from the
 * type they handle. Publishing returns a task, and the tests call get() on it so that the handlers
 * have finished, or their exception has surfaced, before the counters are read. The dispatcher
 * tests use state reached through static calls, so their fixture drops it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventAggregator.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace EventTests {

namespace Ioc = Modules::General::Ioc;

struct BaseEvent : Ioc::IEvent {
    int value = 0;
};
struct DerivedEvent : BaseEvent {};
struct OtherEvent : Ioc::IEvent {};

}  // namespace EventTests

// The last argument names the base type, which gives the chain DerivedEvent, BaseEvent, IEvent.
// OtherEvent hangs directly under IEvent, outside that chain.
ENGINE_REGISTER_TYPE(EventTests::BaseEvent, "Tests", "BaseEvent", Modules::General::Ioc::IEvent);
ENGINE_REGISTER_TYPE(EventTests::DerivedEvent, "Tests", "DerivedEvent", EventTests::BaseEvent);
ENGINE_REGISTER_TYPE(EventTests::OtherEvent, "Tests", "OtherEvent", Modules::General::Ioc::IEvent);

namespace EventTests {
namespace {

using Ioc::EventTask;
using Ioc::EventTasks;

// Counts what it handles: base events (so derived ones too, when subscribed as an object).
struct BaseHandler : Ioc::IEventSubscriber<BaseEvent> {
    EventTask OnHandleEventAsync(const BaseEvent&) override {
        ++handled;
        return EventTasks::Completed();
    }
    int handled = 0;
};

// Handles every event through the root contract.
struct AnyHandler : Ioc::IEventSubscriber<Ioc::IEvent> {
    EventTask OnHandleEventAsync(const Ioc::IEvent&) override {
        ++handled;
        return EventTasks::Completed();
    }
    int handled = 0;
};

TEST(EventAggregator, FunctionsMatchThePublishedTypeExactly) {
    Ioc::EventAggregator aggregator;
    int calls = 0;
    aggregator.AddSubscriber<BaseEvent>([&calls](const BaseEvent&) {
        ++calls;
        return EventTasks::Completed();
    });
    DerivedEvent derived;
    // The argument's static type is DerivedEvent, so the BaseEvent function is not called and the
    // count stays 0.
    aggregator.PublishEventAsync(derived).get();
    EXPECT_EQ(calls, 0);
    // The same object goes out again, now as a BaseEvent reference. Only the static type has
    // changed, and that alone makes the function run.
    aggregator.PublishEventAsync(static_cast<const BaseEvent&>(derived)).get();
    EXPECT_EQ(calls, 1);
    // A null event pointer must still give a task that completes, and no handler may run, so the
    // count stays at 1.
    aggregator.PublishEventAsync(static_cast<const BaseEvent*>(nullptr)).get();
    EXPECT_EQ(calls, 1);
}

TEST(EventAggregator, ObjectSubscribersReachHandlersOfBaseEventTypes) {
    Ioc::EventAggregator aggregator;
    auto baseHandler = std::make_shared<BaseHandler>();
    auto anyHandler = std::make_shared<AnyHandler>();
    aggregator.AddSubscriber(Ioc::AnyPtr(baseHandler));
    aggregator.AddSubscriber(Ioc::AnyPtr(anyHandler));
    aggregator.PublishEventAsync(DerivedEvent()).get();
    // The derived event reached both handlers, but OtherEvent is no BaseEvent. That leaves
    // baseHandler at 1 and brings anyHandler to 2.
    aggregator.PublishEventAsync(OtherEvent()).get();
    EXPECT_EQ(baseHandler->handled, 1);
    EXPECT_EQ(anyHandler->handled, 2);
    // Subscribed for its own type only, the same handler does not see derived events.
    auto exact = std::make_shared<BaseHandler>();
    aggregator.AddSubscriber<BaseEvent>(std::shared_ptr<Ioc::IEventSubscriber<BaseEvent>>(exact));
    aggregator.PublishEventAsync(DerivedEvent()).get();
    EXPECT_EQ(exact->handled, 0);
}

TEST(EventAggregator, EqualSubscriptionsAreStoredOnce) {
    Ioc::EventAggregator aggregator;
    std::shared_ptr<Ioc::IEventSubscriber<BaseEvent>> handler = std::make_shared<BaseHandler>();
    auto first = aggregator.AddSubscriber(handler);
    auto second = aggregator.AddSubscriber(handler);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    // Both tokens describe the single stored subscription, so removing by the second empties the
    // aggregator. The first token and the handler itself then find nothing left to remove.
    EXPECT_TRUE(aggregator.RemoveSubscriber(second));
    EXPECT_FALSE(aggregator.RemoveSubscriber(first));
    EXPECT_FALSE(aggregator.RemoveSubscriber(handler));
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
}

TEST(EventAggregator, ScopeDropsOnlyItsOwnSubscriptions) {
    Ioc::EventAggregator aggregator;
    auto outside = aggregator.AddSubscriber(Ioc::AnyPtr(std::make_shared<AnyHandler>()));
    auto scope = aggregator.CreateScope();
    scope->AddSubscriber(Ioc::AnyPtr(std::make_shared<BaseHandler>()));
    scope->AddSubscriber<OtherEvent>([](const OtherEvent&) { return EventTasks::Completed(); });
    EXPECT_EQ(scope->SubscribersCount(), 2);
    // The scope counts its own two subscriptions, while the parent counts those two plus the
    // outside one, 3 in all.
    EXPECT_EQ(aggregator.SubscribersCount(), 3);
    scope->Dispose();
    // A second Dispose must change nothing. The counts below would expose a scope that removed
    // more than its own two entries.
    scope->Dispose();
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    EXPECT_TRUE(aggregator.RemoveSubscriber(outside));
}

TEST(EventAggregator, HandlerMayWaitForAThreadThatSubscribes) {
    Ioc::EventAggregator aggregator;
    aggregator.AddSubscriber<BaseEvent>([&aggregator](const BaseEvent&) {
        // The handler blocks until another thread has subscribed. If publishing held a lock that
        // AddSubscriber needs while handlers run, join() would never return and the test would
        // hang rather than fail.
        std::thread other(
            [&aggregator] { aggregator.AddSubscriber(Ioc::AnyPtr(std::make_shared<AnyHandler>())); });
        other.join();
        return EventTasks::Completed();
    });
    aggregator.PublishEventAsync(BaseEvent()).get();
    // The count covers the function above and the AnyHandler added from the other thread.
    EXPECT_EQ(aggregator.SubscribersCount(), 2);
}

TEST(EventAggregator, FaultedHandlerTasksFaultThePublication) {
    Ioc::EventAggregator aggregator;
    aggregator.AddSubscriber<BaseEvent>([](const BaseEvent&) {
        // The handler does not throw; it returns a task that already holds the exception, which
        // must come out of the publication's own task.
        return EventTasks::FromException(std::make_exception_ptr(std::runtime_error("handler failed")));
    });
    // A second handler that succeeds must not hide the failure of the first.
    aggregator.AddSubscriber<BaseEvent>([](const BaseEvent&) { return EventTasks::Completed(); });
    EXPECT_THROW(aggregator.PublishEventAsync(BaseEvent()).get(), std::runtime_error);
}

// Callbacks capture locals of the test by reference, so a subscription must not survive into the
// next test.
class EventDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override { Basement::GameState::Forget(); }
};

TEST_F(EventDispatcherTest, EverySubscribeIsItsOwnSubscription) {
    int calls = 0;
    engine::Delegate<void(const BaseEvent&)> callback = [&calls](const BaseEvent&) { ++calls; };
    auto first = Ioc::EventDispatcher::Subscribe(callback);
    // Unlike the aggregator, which stores equal subscriptions once, the dispatcher keeps both, so
    // one dispatch calls the callback twice.
    Ioc::EventDispatcher::Subscribe(callback);
    Ioc::EventDispatcher::Dispatch(BaseEvent());
    EXPECT_EQ(calls, 2);
    // Only the first subscription ends. The other adds one more call, taking the count from 2 to
    // 3.
    Ioc::EventDispatcher::Unsubscribe(first);
    Ioc::EventDispatcher::Dispatch(BaseEvent());
    EXPECT_EQ(calls, 3);
}

TEST_F(EventDispatcherTest, AThrowingSubscriberStopsThatDispatchOnly) {
    int calls = 0;
    bool throwNext = true;
    for (int i = 0; i < 2; ++i) {
        Ioc::EventDispatcher::Subscribe<BaseEvent>([&calls](const BaseEvent&) { ++calls; });
    }
    Ioc::EventDispatcher::Subscribe<BaseEvent>([&throwNext](const BaseEvent&) {
        // The exchange returns true once and leaves false behind, so only the first dispatch
        // throws.
        if (std::exchange(throwNext, false)) {
            throw std::runtime_error("handler failed");
        }
    });
    EXPECT_THROW(Ioc::EventDispatcher::Dispatch(BaseEvent()), std::runtime_error);
    // How many counters ran before the throw depends on the calling order, which the test leaves
    // open; 0, 1 and 2 are all accepted.
    EXPECT_LE(calls, 2);
    const int before = calls;
    Ioc::EventDispatcher::Dispatch(BaseEvent());
    // Both counters must run in the second dispatch, which shows that the exception cost no
    // subscriber its place.
    EXPECT_EQ(calls, before + 2);
}

TEST_F(EventDispatcherTest, FaultedTasksOfADispatchAreLogged) {
    // The capture has to exist before the dispatch, because the failure is looked for only in the
    // log.
    engine::ScopedLogCapture log;
    Ioc::EventDispatcher::Aggregator().AddSubscriber<OtherEvent>([](const OtherEvent&) {
        return EventTasks::FromException(std::make_exception_ptr(std::runtime_error("lost task")));
    });
    Ioc::EventDispatcher::Dispatch(OtherEvent());
    EXPECT_TRUE(log->Contains("lost task"));
}

}  // namespace
}  // namespace EventTests
