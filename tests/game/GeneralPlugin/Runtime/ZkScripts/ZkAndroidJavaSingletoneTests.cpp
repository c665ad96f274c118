/*
 * Checks the binding that ties a native type to a Java class and makes static calls through it,
 * together with the dispatcher that decides whether a thread must be attached to the VM first.
 * Tests define a Java class in the VM, call it through ZkAndroidJavaSingletone from the main
 * thread, a worker or the Java thread, and read the recorded calls and the attach and detach
 * counters. The class has to be defined before the first call binds to it. The last test runs
 * several start-up services together and checks that no recorded call came from an unattached
 * thread.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/platform/java/JavaException.h"
#include "game/GeneralPlugin/Runtime/Scripts/Android/SystemPopupService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/AdvertisingIdentifierService.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/SplashHelper.h"
#include "tests/game/GeneralPlugin/Runtime/ZkScripts/NativeBridgeFixture.h"
#include "tests/support/ExpectThrow.h"

namespace BindingProbes {
// Empty tag types: the binding is a template, so each type has a binding of its own. Using
// separate types keeps a name registered in one naming case from affecting another.
struct Unregistered {};
struct NoPackage {};
struct WithPackage {};
struct LateRegistration {};
}  // namespace BindingProbes

// Gives the type a name at run time. With no Java class name registered, "Unregistered" is
// expected to lead to "com.zktrove.Unregistered.Unregistered".
ENGINE_REGISTER_TYPE(BindingProbes::Unregistered, "BindingProbes", "Unregistered");
ENGINE_REGISTER_TYPE(BindingProbes::NoPackage, "BindingProbes", "NoPackage");
ENGINE_REGISTER_TYPE(BindingProbes::WithPackage, "BindingProbes", "WithPackage");
ENGINE_REGISTER_TYPE(BindingProbes::LateRegistration, "BindingProbes", "LateRegistration");

namespace ZkAndroidJavaSingletoneTests {
namespace {

using Modules::General::ThreadDispatcher;
using NativeBridgeTesting::NativeBridgeFixture;

class BindingTest : public NativeBridgeFixture {
protected:
    // A Java class answering "Echo"(String) → String, "Fail"() (throws) and "Count"() (void).
    void DefineProbe(const std::string& name) {
        // Call this before the first use of the binding, since using a class the VM does not know
        // throws.
        auto& methods = Vm().DefineClass(name)->StaticMethods();
        methods.Define("Echo", {{engine::JavaType::String()}, engine::JavaType::String()},
                       [](const engine::JavaArgs& args) { return args[0]; });
        methods.Define("Fail", {{}, engine::JavaType::Void()},
                       [](const engine::JavaArgs&) -> engine::JavaValue {
                           throw engine::JavaException("java.lang.IllegalStateException", "probe");
                       });
        // Counts through an atomic because the tests also call this method from workers and the
        // Java thread.
        methods.Define("Count", {{}, engine::JavaType::Void()}, [this](const engine::JavaArgs&) {
            ++count;
            return engine::JavaValue();
        });
        // Declared to return a String but answers with an empty JavaValue, which is Java null.
        methods.Define("Null", {{}, engine::JavaType::String()},
                       [](const engine::JavaArgs&) { return engine::JavaValue(); });
    }

    // Runs the action on a fresh thread that is not attached to the VM and waits for it.
    static void OnWorker(const std::function<void()>& action) {
        // An exception that left the action would end the process, because nothing can catch it
        // across a std::thread. Actions expected to throw therefore check that inside themselves.
        std::thread worker(action);
        worker.join();
    }

    std::atomic<int> count{0};
};

TEST_F(BindingTest, ClassNamesFollowTheRegistration) {
    using namespace BindingProbes;
    // A class name without a package is used for both parts, giving
    // "com.zktrove.ZkNetworkReachability.ZkNetworkReachability". With a package the result is
    // "com.zktrove.probes.Probe".
    ZkAndroidJavaSingletone<NoPackage>::RegisterClassName("ZkNetworkReachability");
    ZkAndroidJavaSingletone<WithPackage>::RegisterClassName("Probe", "probes");
    EXPECT_EQ(ZkAndroidJavaSingletone<Unregistered>::JavaClassName(),
              "com.zktrove.Unregistered.Unregistered");
    EXPECT_EQ(ZkAndroidJavaSingletone<ZkActivity>::JavaClassName(), "com.zktrove.ZkActivity.ZkActivity");
    EXPECT_EQ(ZkAndroidJavaSingletone<NoPackage>::JavaClassName(),
              "com.zktrove.ZkNetworkReachability.ZkNetworkReachability");
    EXPECT_EQ(ZkAndroidJavaSingletone<WithPackage>::JavaClassName(), "com.zktrove.probes.Probe");

    DefineProbe("com.zktrove.LateRegistration.LateRegistration");
    using Late = ZkAndroidJavaSingletone<LateRegistration>;
    // This first call binds the type to its default class. A name registered afterwards is
    // ignored, so both the name and the instance stay with the class already in use.
    EXPECT_EQ(Late::CallStatic<std::string>("Echo", {std::string("a")}), "a");
    Late::RegisterClassName("Elsewhere");
    EXPECT_EQ(Late::JavaClassName(), "com.zktrove.LateRegistration.LateRegistration");
    EXPECT_EQ(Late::Instance()->Name(), "com.zktrove.LateRegistration.LateRegistration");
}

// Return values, Java null and Java exceptions must all cross the bridge, and a result of the
// wrong kind is reported as a JavaException as well.
TEST_F(BindingTest, CallsReturnValuesAndJavaFailures) {
    using Probe = ZkAndroidJavaSingletone<BindingProbes::Unregistered>;
    DefineProbe("com.zktrove.Unregistered.Unregistered");
    Probe::CallStatic("Count");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Probe::CallStatic<std::string>("Null"), "") << "Java null reads as the empty string";
    // The error is checked further only if one was caught; otherwise the message given here
    // explains the failure.
    if (const auto error = TobbleTestSupport::Caught<engine::JavaException>(
            [&] { Probe::CallStatic("Fail"); }, ::testing::Message()
                                                    << "the Java failure must reach the caller")) {
        EXPECT_EQ(error->JavaClassName(), "java.lang.IllegalStateException");
    }
    // "Echo" returns a String, so asking for an int cannot succeed even though the call itself is
    // valid.
    EXPECT_THROW(Probe::CallStatic<int>("Echo", {std::string("wrong result kind")}), engine::JavaException);
    // No Java class was defined for NoPackage in this test, so the lookup fails as soon as the
    // instance is requested.
    EXPECT_THROW(ZkAndroidJavaSingletone<BindingProbes::NoPackage>::Instance(), engine::JavaException)
        << "a missing class";
}

TEST_F(BindingTest, OnlyThreadsNotYetAttachedAreAttachedAndDetached) {
    using Probe = ZkAndroidJavaSingletone<BindingProbes::Unregistered>;
    DefineProbe("com.zktrove.Unregistered.Unregistered");
    // Binds the class on the main thread beforehand, so that the cases measure a plain call and
    // not the first lookup.
    Probe::Instance();
    struct Case {
        const char* name;
        std::function<void()> run;
        std::size_t attaches;
    };
    const auto call = [] { Probe::CallStatic("Count"); };
    // The check sits inside the lambda because the exception must not leave the worker thread.
    const auto failing = [] { EXPECT_THROW(Probe::CallStatic("Fail"), engine::JavaException); };
    // The outer CheckThreadAttach attaches the worker, and the call inside it finds the thread
    // attached already. It must neither attach again nor detach early, which is why the expected
    // count is 1 and not 2.
    const auto nested = [] { ThreadDispatcher::CheckThreadAttach([] { Probe::CallStatic("Count"); }); };
    // The last value is the expected number of attaches, and of detaches too, as a thread attached
    // for a call must be released afterwards even when the action throws.
    const Case cases[] = {
        {"main thread", call, 0},
        {"worker", [&] { OnWorker(call); }, 1},
        {"worker, throwing action", [&] { OnWorker(failing); }, 1},
        {"worker, nested bridge call", [&] { OnWorker(nested); }, 1},
        {"Java thread",
         [&] {
             // The Java thread belongs to the VM already. Attaching it would be needless, and
             // detaching it would cut it off, so both counts stay at 0.
             side->JavaThread().Post(call);
             DrainJava();
         },
         0},
    };
    for (const auto& c : cases) {
        // The counters start again for each case, so the numbers do not add up over the table.
        Vm().ResetCounters();
        c.run();
        EXPECT_EQ(Vm().AttachCount(), c.attaches) << c.name;
        EXPECT_EQ(Vm().DetachCount(), c.attaches) << c.name;
        for (const auto& record : Vm().Calls()) {
            EXPECT_TRUE(record.threadAttached) << c.name << ": " << record.method;
        }
    }
}

TEST_F(BindingTest, BeforeTheDispatcherEveryThreadCountsAsMain) {
    // Without a dispatcher there is no known main thread to compare with, so the worker is taken
    // for the main one and is not attached. The recorded call below shows this through its false
    // flag.
    ThreadDispatcher::Reset();
    DefineProbe("com.zktrove.Unregistered.Unregistered");
    Vm().ResetCounters();
    OnWorker([] { ZkAndroidJavaSingletone<BindingProbes::Unregistered>::CallStatic("Count"); });
    EXPECT_EQ(Vm().AttachCount(), 0u);
    ASSERT_EQ(Vm().Calls().size(), 1u);
    EXPECT_FALSE(Vm().Calls()[0].threadAttached);
}

TEST_F(BindingTest, DispatcherIsOneHiddenSurvivingObject) {
    ThreadDispatcher::Initialize();
    auto* dispatcher = ThreadDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->Name(), "ThreadDispatcher");
    EXPECT_EQ(dispatcher->GetGameObject().GetHideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(dispatcher->GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    // Starts as true, so the test fails if the worker never sets it.
    bool workerIsMain = true;
    OnWorker([&] { workerIsMain = ThreadDispatcher::IsMainThread(); });
    EXPECT_FALSE(workerIsMain);
}

// What the game's start-up does with the bridge, from the main thread, a worker and the Java thread:
// every call that reaches the Java side comes from an attached thread.
TEST_F(BindingTest, StartUpLeavesNoUnattachedCall) {
    Vm().ResetCounters();
    Modules::General::Ioc::ServiceContainer container;
    Modules::General::Utilities::AdvertisingIdentifierService advertising;
    // The completion and error delegates may be null, here and for the popup service.
    advertising.InitializeService(container, nullptr, nullptr);
    Modules::General::SystemPopupService popups;
    popups.InitializeService(container, nullptr, nullptr);
    Modules::Networking::ReachabilityHandler::Instance();
    Modules::General::ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
        engine::Delegate<void(bool)>([](bool) {}));
    Modules::General::Utilities::SplashHelper().LoadSplash();
    // The worker is not attached when it starts, so both calls depend on the bridge attaching it.
    OnWorker([&] {
        advertising.GetAdvertisingIdentifier(nullptr, true);
        ZkActivity::ShowToast("from a worker");
    });
    // Besides the direct calls, a visibility report and a change of reachability set off the
    // handlers registered above.
    side->Activity().ReportVisibility(false);
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    DrainJava();
    RunFrames(2);
    // Taken after the drain and the frames, so that calls made from queued work are included.
    const auto calls = Vm().Calls();
    // Guards the loop below, which would pass without checking anything if no call had been
    // recorded.
    EXPECT_GE(calls.size(), 6u);
    for (const auto& record : calls) {
        EXPECT_TRUE(record.threadAttached) << record.owner << "." << record.method;
    }
    EXPECT_EQ(Vm().AttachCount(), Vm().DetachCount());
}

}  // namespace
}  // namespace ZkAndroidJavaSingletoneTests
