/*
 * Drives application hosts from a builder through their run, pause, resume and quit, with a fake
 * Java side underneath. Plugins and lifecycle handlers are put on the builder first, then Build
 * makes the host and RunAsync attaches it, works through the plugins and ends with a launch and a
 * resume. Handlers, plugins and the host's own events write into one journal, so a single list
 * shows their order relative to each other. Adding a plugin already writes a setup note, which is
 * why several tests clear the journal before the part they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHost.h"
#include "game/CairnetPlugin/Runtime/AppHost/AppHostBuilderExtension.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHost.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHostBehaviour.h"
#include "game/CairnetPlugin/Runtime/AppHost/CommonAppHostBuilder.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/EventAggregator.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "tests/game/CairnetPlugin/Runtime/HostTestSupport.h"
#include "tests/support/ExpectThrow.h"

namespace Modules::Cairnet::test {
// Carries no data; the aggregator test only needs some event type to subscribe to.
struct PingEvent : General::Ioc::IEvent {};
}  // namespace Modules::Cairnet::test

ENGINE_REGISTER_TYPE(Modules::Cairnet::test::PingEvent, "Tests", "PingEvent", Modules::General::Ioc::IEvent);

namespace Modules::Cairnet::test {
namespace {

using Strings = std::vector<std::string>;

// Each test gets its own builder, while the journal and the fake Java side come from HostTest.
// Handlers and plugins keep a reference to that journal, so they must not be called once the
// fixture is gone.
class AppHostTest : public HostTest {
protected:
    // Registers on the builder's dispatcher, so the handler is in place before the host exists.
    // The returned pointer lets a test set the handler's before hook later.
    std::shared_ptr<RecordingHandler> AddHandler(const std::string& name,
                                                 AppHostLayer layer = AppHostLayer::Application,
                                                 int order = 0) {
        auto handler = std::make_shared<RecordingHandler>(journal, name);
        AppLifecycleDispatcherExtensions::Add(builder.Dispatcher(), handler, layer, order);
        return handler;
    }
    // The static cast is unchecked and relies on this builder producing a CommonAppHost. The
    // events are subscribed before the run starts, otherwise the launch note of a run that
    // completes at once would be lost. Call it once per test: a second Build from the same builder
    // throws.
    std::shared_ptr<CommonAppHost> Build() {
        auto host = std::static_pointer_cast<CommonAppHost>(builder.Build());
        host->AppLaunch().Add([this] { journal.Note("event.launch"); });
        host->AppResume().Add([this] { journal.Note("event.resume"); });
        host->AppPause().Add([this] { journal.Note("event.pause"); });
        host->AppQuit().Add([this] { journal.Note("event.quit"); });
        return host;
    }
    // The count lives on the fake Java side rather than in the host, so it also shows that a
    // refused host did not get as far as starting Java.
    int JavaRuns() const { return side->Peripherals().AppHostRuns(); }

    CommonAppHostBuilder builder;
};

TEST_F(AppHostTest, WithoutPluginsTheRunAttachesRelaysStartsJavaThenLaunchesAndResumes) {
    AddHandler("h");
    const auto host = Build();
    // Building alone does not attach the host; the instance is set by the run.
    EXPECT_EQ(AppHost::Instance(), nullptr);
    const auto run = host->RunAsync();
    // With no plugin to wait for, the run is already complete when RunAsync returns, so no frame
    // has to be pumped.
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(AppHost::Instance(), host);
    EXPECT_NE(engine::GameObject::Find("CairnetAppHost"), nullptr);
    EXPECT_EQ(host->AppHostBehaviour()->appHost, host);
    EXPECT_EQ(JavaRuns(), 1);
    // On launch and on resume the handlers come before the events; pause and quit use the opposite
    // order.
    EXPECT_EQ(journal, (Strings{"h.launch", "event.launch", "h.resume", "event.resume"}));
    // The host is in its own container, exclusively under IAppHost.
    EXPECT_EQ(General::Ioc::ServiceProviderExtension::GetService<IAppHost>(host->ServiceContainer()).get(),
              host.get());
}

// Internal is 100, PostInternal 90 and Application 0, so p100 goes first although it was added
// third. A layer is configured as a whole before any of its plugins run: A and B are both
// configured, then both run, and only then does p0 start.
TEST_F(AppHostTest, PluginsAreConfiguredAndRunLayerByLayerInAddOrder) {
    builder.AddPlugin(std::make_shared<RecordingPlugin<0>>(journal, "p0", AppHostLayer::Application));
    builder.AddPlugin(std::make_shared<RecordingPlugin<1>>(journal, "A", AppHostLayer::PostInternal));
    builder.AddPlugin(std::make_shared<RecordingPlugin<100>>(journal, "p100", AppHostLayer::Internal));
    builder.AddPlugin(std::make_shared<RecordingPlugin<2>>(journal, "B", AppHostLayer::PostInternal));
    // Drops the four setup notes written by AddPlugin.
    journal.Clear();
    ASSERT_TRUE(Build()->RunAsync().IsCompletedSuccessfully());
    EXPECT_EQ(journal, (Strings{"p100.configure", "p100.run", "A.configure", "B.configure", "A.run", "B.run",
                                "p0.configure", "p0.run", "event.launch", "event.resume"}));
}

TEST_F(AppHostTest, APauseWhileThePluginsRunIsIgnoredAndTheLaunchIsFollowedByAResume) {
    engine::TaskCompletionSource<> running;
    auto plugin = std::make_shared<RecordingPlugin<0>>(journal, "p", AppHostLayer::Application);
    // Returns a task the test completes itself, which holds the run in the middle of the plugin
    // phase.
    plugin->run = [&](IAppHost&) { return running.GetTask(); };
    builder.AddPlugin(plugin);
    AddHandler("h");
    const auto host = Build();
    const auto run = host->RunAsync();
    EXPECT_FALSE(run.IsCompleted());
    // The host is not launched yet, so neither call leaves a note, and the pause is not remembered
    // for later either: the launch below is still followed by a resume.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    running.SetResult();
    // The run is checked for completion only after a frame has followed SetResult.
    RunFrame();
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(journal, (Strings{"p.setup", "p.configure", "p.run", "h.launch", "event.launch", "h.resume",
                                "event.resume"}));
    // Twice the same state changes nothing.
    journal.Clear();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyPause(false);
    // Four notifications give two transitions. The order mirrors itself: events then handler when
    // pausing, handler then events when resuming.
    EXPECT_EQ(journal, (Strings{"event.pause", "h.pause", "h.resume", "event.resume"}));
}

// Low is in layer 0 and high in layer 100, so high is launched first and, walking backward, paused
// and quit last. Pause finishes for everyone before the first quit note.
TEST_F(AppHostTest, QuitWhileResumedPausesThenQuitsEventsFirstHandlersBackward) {
    AddHandler("low", AppHostLayer::Application);
    AddHandler("high", AppHostLayer::Internal);
    const auto host = Build();
    ASSERT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    journal.Clear();
    // Destroying the host's game object is what makes it quit here. DestroyImmediate does that
    // within the call, so the journal can be read on the next line.
    engine::Object::DestroyImmediate(engine::GameObject::Find("CairnetAppHost"));
    EXPECT_EQ(journal,
              (Strings{"event.pause", "low.pause", "high.pause", "event.quit", "low.quit", "high.quit"}));
    EXPECT_EQ(AppHost::Instance(), nullptr);
    EXPECT_FALSE(host->IsLaunched());
    // A quit host ignores what follows.
    journal.Clear();
    host->ProcessAppResume();
    host->ProcessAppQuit();
    EXPECT_EQ(journal.Size(), 0U);
}

TEST_F(AppHostTest, AThrowingQuitHandlerStillLetsEveryHandlerQuitAndOneAggregateIsThrown) {
    AddHandler("first", AppHostLayer::Application, 0);
    auto failing = AddHandler("failing", AppHostLayer::Application, 1);
    // The hook runs before the note is written, so a throw here also keeps "failing.quit" out of
    // the journal. Other calls pass through, which is why "failing.pause" is still there.
    failing->before = [](const std::string& call) {
        if (call == "quit") {
            throw std::runtime_error("quit failed");
        }
    };
    const auto host = Build();
    ASSERT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    journal.Clear();
    // Quits the host directly so that the exception arrives here. The backward walk reaches
    // failing (order 1) before first (order 0), so "first.quit" proves that the walk went on after
    // the throw.
    const auto caught =
        TobbleTestSupport::Caught<engine::AggregateException>([&] { host->ProcessAppQuit(); });
    ASSERT_TRUE(caught);
    ASSERT_EQ(caught->InnerExceptions().size(), 1U);
    EXPECT_EQ(engine::ExceptionMessage(caught->InnerExceptions()[0]), "quit failed");
    EXPECT_EQ(journal, (Strings{"event.pause", "failing.pause", "first.pause", "event.quit", "first.quit"}));
    // The host is detached even though its quit threw; otherwise no later host could run.
    EXPECT_EQ(AppHost::Instance(), nullptr);
}

TEST_F(AppHostTest, ASecondHostCannotRunWhileOneIsAttached) {
    // No local variable keeps this host, yet it still counts as the attached one when the second
    // host tries to run.
    ASSERT_TRUE(Build()->RunAsync().IsCompletedSuccessfully());
    CommonAppHostBuilder other;
    const auto second = other.Build()->RunAsync();
    // The refusal arrives as a faulted task, not as an exception out of RunAsync.
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_EQ(engine::ExceptionMessage(second.Exception()), "Another application host is already active.");
    EXPECT_EQ(JavaRuns(), 1);
    // Building twice from one builder: the container already holds the first host.
    EXPECT_THROW(builder.Build(), engine::InvalidOperationException);
}

// Both replacements succeed at first because nothing is registered yet. After one service is
// registered the container can no longer be swapped, and after one subscriber is added neither can
// the aggregator. The messages are compared in full, so a change of wording has to be made here
// too.
TEST_F(AppHostTest, TheContainerAndTheAggregatorAreReplacedOnlyWhileUnused) {
    builder.SetServiceContainer(std::make_shared<General::Ioc::ServiceContainer>());
    builder.SetEventAggregator(std::make_shared<General::Ioc::EventAggregator>());
    General::Ioc::ServiceDescriptorExtensions::AddSingletonService<General::Ioc::EventAggregator,
                                                                   General::Ioc::IEventAggregator>(
        builder.ServiceContainer());
    EXPECT_THROW_MESSAGE(
        builder.SetServiceContainer(std::make_shared<General::Ioc::ServiceContainer>()),
        engine::InvalidOperationException,
        "Failed to change a ServiceContainer implementation because current implementation is "
        "already in use. To avoid this issue you should call SetServiceContainer on top before any "
        "other methods of IAppHostBuilder.");
    builder.EventAggregator().AddSubscriber<PingEvent>(
        [](const PingEvent&) { return General::Ioc::EventTasks::Completed(); });
    EXPECT_THROW_MESSAGE(
        builder.SetEventAggregator(std::make_shared<General::Ioc::EventAggregator>()),
        engine::InvalidOperationException,
        "Failed to change a EventAggregator implementation because current implementation is "
        "already in use. To avoid this issue you should call SetEventAggregator on top before any "
        "other methods of IAppHostBuilder.");
}

// Both plugins are RecordingPlugin<0>, and the type decides, not the name. The missing "two.setup"
// shows that the check comes before Setup is called.
TEST_F(AppHostTest, ADuplicatePluginIsRefusedBeforeItsSetup) {
    builder.AddPlugin(std::make_shared<RecordingPlugin<0>>(journal, "one", AppHostLayer::Application));
    EXPECT_THROW(
        builder.AddPlugin(std::make_shared<RecordingPlugin<0>>(journal, "two", AppHostLayer::Application)),
        engine::InvalidOperationException);
    EXPECT_EQ(journal, (Strings{"one.setup"}));
}

TEST_F(AppHostTest, APluginFailureEndsTheRunThereWithoutLaunching) {
    auto failing = std::make_shared<RecordingPlugin<100>>(journal, "failing", AppHostLayer::Internal);
    // The step is noted before this function is called, so "failing.run" appears in the journal
    // although the task it returns is already faulted.
    failing->run = [](IAppHost&) {
        return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("no")));
    };
    builder.AddPlugin(failing);
    builder.AddPlugin(std::make_shared<RecordingPlugin<0>>(journal, "later", AppHostLayer::Application));
    const auto host = Build();
    journal.Clear();
    const auto run = host->RunAsync();
    ASSERT_TRUE(run.IsFaulted());
    // The failing plugin sits in layer 100 and the other in layer 0, so later is not even
    // configured.
    EXPECT_EQ(journal, (Strings{"failing.configure", "failing.run"}));
    // A failed run does not detach the host; it stays the current instance without being launched.
    EXPECT_EQ(AppHost::Instance(), host);
    EXPECT_FALSE(host->IsLaunched());
}

// Adding a plugin while the run walks the hub is refused rather than walking a changed list.
TEST_F(AppHostTest, AddingAPluginDuringTheRunFailsTheRun) {
    auto adder = std::make_shared<RecordingPlugin<0>>(journal, "adder", AppHostLayer::Application);
    // The added plugin has tag 1 and the adder tag 0, so the types differ and the duplicate check
    // cannot be what raises the exception expected below.
    adder->configure = [&](IAppHost&) {
        builder.AddPlugin(std::make_shared<RecordingPlugin<1>>(journal, "added", AppHostLayer::Application));
        return engine::Task<>::CompletedTask();
    };
    builder.AddPlugin(adder);
    const auto run = Build()->RunAsync();
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(run.Exception()), engine::InvalidOperationException);
}

// A failed run reaches a caller awaiting BuildAndRunAsync, after the log has it.
TEST_F(AppHostTest, BuildAndRunLogsTheThreadAndAFailureAndFaultsWithIt) {
    auto failing = std::make_shared<RecordingPlugin<0>>(journal, "failing", AppHostLayer::Application);
    // The return type must be spelled out: a body that only throws would be deduced as void, which
    // does not fit the plugin's configure function. This also covers a step that throws directly
    // instead of returning a faulted task.
    failing->configure = [](IAppHost&) -> engine::Task<> { throw std::runtime_error("configure failed"); };
    builder.AddPlugin(failing);
    const auto handler = std::make_shared<RecordingHandler>(journal, "h");
    const auto run = AppHostBuilderExtension::BuildAndRunAsync(builder, handler);
    ASSERT_TRUE(run.IsFaulted());
    EXPECT_EQ(engine::ExceptionMessage(run.Exception()), "configure failed");
    EXPECT_TRUE(log->Contains("Thread Id = "));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "configure failed"));
    // The handler passed to BuildAndRunAsync is registered on the builder's dispatcher and stays
    // there after the failure.
    EXPECT_TRUE(builder.Dispatcher().Contains(std::static_pointer_cast<IAppLifecycleHandler>(handler)));
}

}  // namespace
}  // namespace Modules::Cairnet::test
