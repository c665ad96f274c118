/*
 * Checks the three ordered collections behind an application host, each without a host. The hub
 * groups plugins into one chunk per layer and accepts one plugin per exact type; the configuration
 * queue runs steps once and in order; the dispatcher walks lifecycle handlers forward or backward.
 * Recording plugins and handlers write to a journal, and the tests compare it with the expected
 * order. Much of the dispatcher part is about what happens when a handler changes the dispatcher
 * or throws in the middle of a walk.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHostPluginsHub.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppLifecycleDispatcher.h"
#include "game/CairnetPlugin/Runtime/AppHost/ConfigurationQueue.h"
#include "tests/game/CairnetPlugin/Runtime/HostTestSupport.h"
#include "tests/support/ExpectThrow.h"

namespace Modules::Cairnet::test {
namespace {

using TobbleTestSupport::CallJournal;

// Base and Derived add no behaviour. They give the hub two types related by inheritance, to show
// that it compares exact types and does not treat a Derived as a Base.
class Base : public RecordingPlugin<1> {
public:
    using RecordingPlugin<1>::RecordingPlugin;
};
class Derived : public Base {
public:
    using Base::Base;
};

// Lists the layers in the order the hub hands out its chunks, as plain numbers, so one comparison
// checks both the order and the absence of extra chunks.
std::vector<int> Layers(AppHostPluginsHub& hub) {
    std::vector<int> layers;
    for (const auto& chunk : hub.Chunks()) {
        layers.push_back(static_cast<int>(chunk->Layer()));
    }
    return layers;
}

// Each plugin has its own tag because the hub refuses a second plugin of the same type; the layer
// comes from the constructor argument, not from the tag.
TEST(AppHostPluginsHubTest, HandsOutChunksHighestLayerFirstAndKeepsTheOrderWithinALayer) {
    CallJournal journal;
    AppHostPluginsHub hub;
    const auto a = std::make_shared<RecordingPlugin<0>>(journal, "A", AppHostLayer::Application);
    const auto b = std::make_shared<RecordingPlugin<100>>(journal, "B", AppHostLayer::Internal);
    const auto c = std::make_shared<RecordingPlugin<10>>(journal, "C", AppHostLayer::PreApplication);
    const auto d = std::make_shared<RecordingPlugin<90>>(journal, "D", AppHostLayer::PostInternal);
    const auto e = std::make_shared<RecordingPlugin<91>>(journal, "E", AppHostLayer::PostInternal);
    // The pointers have five different types, so they are converted to PluginPtr to go through one
    // loop.
    for (const PluginPtr& plugin : std::vector<PluginPtr>{a, b, c, d, e}) {
        hub.AddPlugin(plugin);
    }
    // The plugins arrive with layers 0, 100, 10, 90, 90. The two in layer 90 share a chunk, so
    // five plugins make four chunks.
    EXPECT_EQ(Layers(hub), (std::vector<int>{100, 90, 10, 0}));
    EXPECT_EQ(hub.GetChunk(AppHostLayer::PostInternal)->Plugins(), (std::vector<PluginPtr>{d, e}));

    // The last plugin of a layer takes its chunk along; a new one is sorted in again.
    EXPECT_TRUE(hub.RemovePlugin(b));
    EXPECT_FALSE(hub.ContainsChunk(AppHostLayer::Internal));
    hub.AddPlugin(std::make_shared<RecordingPlugin<101>>(journal, "F", AppHostLayer::Internal));
    // The new chunk for layer 100 was created last but comes out first again.
    EXPECT_EQ(Layers(hub), (std::vector<int>{100, 90, 10, 0}));
}

TEST(AppHostPluginsHubTest, OnePluginPerExactType) {
    CallJournal journal;
    AppHostPluginsHub hub;
    const auto base = std::make_shared<Base>(journal, "base", AppHostLayer::Application);
    hub.AddPlugin(base);
    // The second Base asks for another layer, so the refusal is by type across the whole hub, not
    // within one chunk.
    EXPECT_THROW_MESSAGE(hub.AddPlugin(std::make_shared<Base>(journal, "again", AppHostLayer::Internal)),
                         engine::InvalidOperationException,
                         "Failed to add plugin of type '" + engine::DisplayNameOf(typeid(Base)) +
                             "' because it already exists.");
    // The refused add must not leave an empty chunk behind for the layer it asked for.
    EXPECT_FALSE(hub.ContainsChunk(AppHostLayer::Internal));

    const auto derived = std::make_shared<Derived>(journal, "derived", AppHostLayer::Application);
    hub.AddPlugin(derived);
    // A lookup for Base returns base even with a Derived present.
    EXPECT_EQ(hub.GetPlugin<Base>(), base);
    EXPECT_EQ(hub.GetPlugin<Derived>(), derived);
    // Getting an absent plugin throws, while the contains and remove calls below answer false.
    EXPECT_THROW(hub.GetPlugin<RecordingPlugin<7>>(), engine::KeyNotFoundException);
    EXPECT_FALSE(
        hub.ContainsPlugin(std::make_shared<RecordingPlugin<7>>(journal, "x", AppHostLayer::Application)));
    EXPECT_FALSE(hub.RemovePlugin<RecordingPlugin<7>>());
}

// Removing with another instance of a registered type must not unregister the running plugin.
TEST(AppHostPluginsHubTest, RemovingAnotherInstanceOfARegisteredTypeChangesNothing) {
    CallJournal journal;
    AppHostPluginsHub hub;
    const auto registered = std::make_shared<Base>(journal, "one", AppHostLayer::Application);
    hub.AddPlugin(registered);
    // Same type but another object: removal needs the very instance that was added, and the false
    // result tells the caller that nothing was removed.
    EXPECT_FALSE(hub.RemovePlugin(std::make_shared<Base>(journal, "two", AppHostLayer::Application)));
    EXPECT_TRUE(hub.ContainsPlugin(registered));
    EXPECT_EQ(hub.GetChunk(AppHostLayer::Application)->Count(), 1);
    EXPECT_TRUE(hub.RemovePlugin(registered));
    EXPECT_FALSE(hub.ContainsPlugin<Base>());
}

// A step may return nothing or a task; the first two steps cover one form each.
TEST(ConfigurationQueueTest, RunsEachStepOnceInOrderAndAThrowLeavesTheRestQueued) {
    ConfigurationQueue<std::vector<std::string>> queue;
    queue.Add([](std::vector<std::string>& log) { log.push_back("first"); });
    queue.Add([](std::vector<std::string>& log) {
        log.push_back("second");
        return engine::Task<>::CompletedTask();
    });
    queue.Add([](std::vector<std::string>&) { throw std::runtime_error("broken"); });
    queue.Add([](std::vector<std::string>& log) { log.push_back("third"); });
    std::vector<std::string> log;
    // GetResult is inside the checked expression so that an exception stored in the returned task
    // counts as well as one thrown by Process itself.
    EXPECT_THROW(queue.Process(log).GetResult(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // Four steps were added. Two succeeded and the one that threw is gone as well, so only the
    // third log entry's step is left, and the next Process does not fail again.
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(queue.Process(log).IsCompletedSuccessfully());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    // Processing an empty queue completes at once and has no effect.
    EXPECT_TRUE(queue.Process(log).IsCompletedSuccessfully());
}

class DispatcherTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingHandler> Handler(const std::string& name) {
        return std::make_shared<RecordingHandler>(journal, name);
    }
    // Clears the journal first, so after each call it holds the notes of that walk only.
    void Forward() {
        journal.Clear();
        dispatcher.EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    }
    // Declared before the dispatcher so that it is destroyed after it; the handlers hold a
    // reference to this journal.
    CallJournal journal;
    AppLifecycleDispatcher dispatcher;
};

// Each handler is named "layer/order". Order counts only within a layer: -1000 in layer 90 still
// comes after order 0 in layer 100, while -1 comes before 5 within layer 0.
TEST_F(DispatcherTest, HigherLayerFirstThenLowerOrderAndBackwardTheOtherWay) {
    using Ext = AppLifecycleDispatcherExtensions;
    Ext::Add(dispatcher, Handler("0/5"), AppHostLayer::Application, 5);
    Ext::Add(dispatcher, Handler("90/-1000"), AppHostLayer::PostInternal, -1000);
    Ext::Add(dispatcher, Handler("0/-1"), AppHostLayer::Application, -1);
    Ext::Add(dispatcher, Handler("100/0"), AppHostLayer::Internal, 0);
    Forward();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"100/0.launch", "90/-1000.launch", "0/-1.launch", "0/5.launch"}));
    journal.Clear();
    dispatcher.EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
    EXPECT_EQ(journal,
              (std::vector<std::string>{"0/5.pause", "0/-1.pause", "90/-1000.pause", "100/0.pause"}));
}

TEST_F(DispatcherTest, ASecondAddOfAHandlerKeepsTheFirstDescriptor) {
    const auto handler = Handler("h");
    const auto first = AppLifecycleDispatcherExtensions::Add(dispatcher, handler, AppHostLayer::Internal, 3);
    // Neither the new layer nor the new order is taken over. To move a handler, remove it first
    // and then add it.
    AppLifecycleDispatcherExtensions::Add(dispatcher, handler, AppHostLayer::Application, 9);
    EXPECT_EQ(dispatcher.Count(), 1);
    DescriptorPtr found;
    ASSERT_TRUE(dispatcher.TryGetDescriptor(handler, found));
    EXPECT_EQ(found, first);
}

// The number given to Add here is the order within a layer, so a (0) is called before b (1).
TEST_F(DispatcherTest, ChangesDuringAWalkWaitForItsEndRemovalsFirst) {
    const auto a = Handler("a");
    const auto b = Handler("b");
    const auto c = Handler("c");
    AppLifecycleDispatcherExtensions::Add(dispatcher, a, 0);
    AppLifecycleDispatcherExtensions::Add(dispatcher, b, 1);
    int countDuringWalk = 0;
    a->before = [&](const std::string&) {
        // The removal of b is only queued, so b is still called in this walk.
        dispatcher.Remove(std::static_pointer_cast<IAppLifecycleHandler>(b));
        AppLifecycleDispatcherExtensions::Add(dispatcher, c, 2);
        // Removed and added again in the same walk: present afterwards.
        dispatcher.Remove(std::static_pointer_cast<IAppLifecycleHandler>(a));
        AppLifecycleDispatcherExtensions::Add(dispatcher, a, 0);
        // Still 2, because the count does not include queued changes. At the end of the walk b and
        // a are removed first, then c and a are added. With additions first, the removal of a
        // would win and a would be missing from the next walk.
        countDuringWalk = dispatcher.Count();
    };
    Forward();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.launch", "b.launch"}));
    EXPECT_EQ(countDuringWalk, 2);
    // Without this the second walk would queue the same changes again.
    a->before = nullptr;
    Forward();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.launch", "c.launch"}));
}

// A handler's exception ends that walk but not the dispatcher: its deferred changes apply and the
// next walk runs normally.
TEST_F(DispatcherTest, AThrowingHandlerEndsItsWalkAndTheNextWalkIsClean) {
    const auto a = Handler("a");
    const auto b = Handler("b");
    AppLifecycleDispatcherExtensions::Add(dispatcher, a, 0);
    AppLifecycleDispatcherExtensions::Add(dispatcher, b, 1);
    // Queues an addition and then throws, so the walk has to apply its queued changes on the way
    // out through an exception too.
    a->before = [&](const std::string&) {
        AppLifecycleDispatcherExtensions::Add(dispatcher, Handler("late"), 2);
        throw std::runtime_error("a failed");
    };
    EXPECT_THROW(Forward(), std::runtime_error);
    // Nothing is noted: the hook threw before a's note was written, and b was not reached.
    EXPECT_EQ(journal.Size(), 0U);
    EXPECT_FALSE(dispatcher.IsInProgress());
    // These are a, b and the handler queued just before the throw.
    EXPECT_EQ(dispatcher.Count(), 3);
    a->before = nullptr;
    // No walk is in progress, so this removal takes effect before the next Forward.
    dispatcher.Remove(std::static_pointer_cast<IAppLifecycleHandler>(b));
    Forward();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.launch", "late.launch"}));
}

// The walk goes c, b, a. Both c and a throw before their note is written, so the journal holds
// only b, which lies between them and proves that the walk went on. The errors are kept in the
// order of the calls, c before a.
TEST_F(DispatcherTest, TheSafeBackwardWalkCallsEveryHandlerAndCollectsEachError) {
    const auto a = Handler("a");
    const auto b = Handler("b");
    const auto c = Handler("c");
    AppLifecycleDispatcherExtensions::Add(dispatcher, a, 0);
    AppLifecycleDispatcherExtensions::Add(dispatcher, b, 1);
    AppLifecycleDispatcherExtensions::Add(dispatcher, c, 2);
    c->before = [](const std::string&) { throw std::runtime_error("c"); };
    a->before = [](const std::string&) { throw std::runtime_error("a"); };
    std::vector<std::exception_ptr> errors;
    dispatcher.EnumerateBackwardSafely([](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, errors);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.quit"}));
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(engine::ExceptionMessage(errors[0]), "c");
    EXPECT_EQ(engine::ExceptionMessage(errors[1]), "a");
}

}  // namespace
}  // namespace Modules::Cairnet::test
