/*
 * Checks the message bus: handlers are subscribed per message type, and Publish calls those
 * registered for the type it is given. Subscribe returns a handle that UnSubscribe needs later.
 * The tests also cover duplicates, null arguments, handlers that remove themselves and handlers
 * that throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/IMessage.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"

namespace {

using Game::BusinessLogic::MessageBus::IMessage;
using Game::BusinessLogic::MessageBus::MessageBus;

// Both messages are empty, so only their type can steer them to a handler.
struct A final : IMessage {};
struct B final : IMessage {};

// The log is borrowed and must outlive the listener.
struct Listener {
    std::vector<std::string>* log;
    void OnA(const std::shared_ptr<A>&) { log->push_back("A"); }
    void OnB(const std::shared_ptr<B>&) { log->push_back("B"); }
};

TEST(MessageBusTest, SubscribePublishAndUnsubscribeFollowTheBusRules) {
    MessageBus bus;
    std::vector<std::string> log;
    Listener listener{&log};
    const auto a = std::make_shared<A>();

    bus.Publish(a);  // nobody listens: nothing happens
    EXPECT_THROW(bus.Publish(std::shared_ptr<A>()), engine::ArgumentNullException);

    const auto first = bus.Subscribe<A>(MessageBus::Handler<A>(&listener, &Listener::OnA));
    ASSERT_NE(first, nullptr);
    // The same object and method count as one subscription, so the repeat returns null and A is
    // logged once below.
    EXPECT_EQ(bus.Subscribe<A>(MessageBus::Handler<A>(&listener, &Listener::OnA)), nullptr);
    ASSERT_NE(bus.Subscribe<B>(MessageBus::Handler<B>(&listener, &Listener::OnB)), nullptr);
    bus.Publish(a);
    bus.Publish(std::make_shared<B>());
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

    EXPECT_FALSE(bus.UnSubscribe<A>(nullptr));
    EXPECT_TRUE(bus.UnSubscribe<A>(first));
    EXPECT_FALSE(bus.UnSubscribe<A>(first));
    EXPECT_EQ(bus.TypeCount(), 1u);  // the last subscription of A took its entry along

    // A handler that removes itself is still called in that walk, not in the next.
    std::shared_ptr<Game::BusinessLogic::MessageBus::ISubscription<A>> self;
    // The lambda holds self by reference, so it sees the handle assigned after Subscribe returns.
    int calls = 0;
    self = bus.Subscribe<A>([&](const std::shared_ptr<A>&) {
        ++calls;
        bus.UnSubscribe<A>(self);
    });
    bus.Publish(a);
    bus.Publish(a);
    EXPECT_EQ(calls, 1);
}

TEST(MessageBusTest, AFailingHandlerDoesNotKeepTheOthersFromHearingTheMessage) {
    MessageBus bus;
    int heard = 0;
    // The throwing handler subscribes first, so a count of 1 shows that delivery went on before
    // the exception reached the publisher.
    bus.Subscribe<A>([](const std::shared_ptr<A>&) { throw std::runtime_error("window"); });
    bus.Subscribe<A>([&](const std::shared_ptr<A>&) { ++heard; });
    EXPECT_THROW(bus.Publish(std::make_shared<A>()), std::runtime_error);
    EXPECT_EQ(heard, 1);
}

}  // namespace
