/*
 * Drives a ServicesInitializer with scripted back-ends and records how the group's outcome is
 * delivered. A Backend reports a fixed status from Initialize, throws, or waits until the test
 * calls Report; Group writes down the before, event and after steps in the order they arrive. With
 * a non-empty list the outcome comes through the frame loop, so tests call Initialize, run frames
 * and then read calls. Back-ends marked async run on a worker thread, and the tests that use them
 * poll with short real-time sleeps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Thread.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/Scripts/ServiceInitializer/ServicesInitializer.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"

namespace ServicesInitializerTests {

using Modules::General::NotifyCollectionChangedAction;
using Modules::General::NotifyCollectionChangedEventArgs;
using Modules::General::Scheduler;
using Modules::General::Services;
using Modules::General::ServicesInitializer;
using Modules::General::Abstraction::IInitializable;
using Modules::General::Abstraction::InitializationStatus;
using Modules::General::Abstraction::IPrivacyManager;

struct Privacy : IPrivacyManager {};

// A back-end that reports the status it is given, from Initialize or later by hand.
class Backend : public IInitializable {
public:
    // With std::nullopt the back-end stays silent in Initialize, so the test decides when the
    // report comes; a status makes it report before Initialize returns.
    explicit Backend(std::optional<InitializationStatus> outcome, bool onWorkerThread = false)
        : status(outcome), async(onWorkerThread) {}

    engine::Event<IInitializable&, InitializationStatus>& OnServiceInitialized() override { return reported; }
    bool IsAsyncInitializationEnabled() const override { return async; }
    void PreInitialize() override {
        if (throwOnPreInitialize) {
            throw std::runtime_error("pre");
        }
    }
    void SetUserConsent(bool isConsentAvailable) override { consent = isConsentAvailable; }
    void Initialize() override {
        // The count and the thread are recorded before the possible throw, so a failing call still
        // shows that it was made and where it ran.
        ++initializeCalls;
        onWorker = !engine::Thread::IsMainThread();
        if (throwOnInitialize) {
            throw std::runtime_error("init");
        }
        if (status) {
            Report(*status);
        }
    }
    // Called on the worker thread when an async back-end reports from Initialize, and on the
    // test's own thread when a test reports by hand.
    void Report(InitializationStatus value) { reported.Invoke(*this, value); }

    std::optional<InitializationStatus> status;
    bool async;
    bool throwOnPreInitialize = false;
    bool throwOnInitialize = false;
    // Empty until SetUserConsent is called, which lets a test tell "not called" apart from "called
    // with false".
    std::optional<bool> consent;
    // Atomic because a worker may write these while the main thread polls between frames.
    std::atomic<int> initializeCalls{0};
    std::atomic<bool> onWorker{false};
    engine::Event<IInitializable&, InitializationStatus> reported;
};

class Group : public ServicesInitializer {
public:
    using ServicesInitializer::AvailableServices;
    using ServicesInitializer::Initialize;

    // The handler captures this, so a Group has to stay at one address. The event and the two
    // callbacks write to the same list, which makes their relative order visible.
    Group() {
        OnInitialized().Add(
            [this](InitializationStatus status) { calls.push_back("event " + Name(status)); });
    }

    // Steps are logged with the enum's number, so expected entries such as "before 2" depend on
    // the numbering of InitializationStatus.
    static std::string Name(InitializationStatus status) { return std::to_string(static_cast<int>(status)); }

    std::vector<std::string> calls;
    int changes = 0;

protected:
    void BeforeInitializationCallback(InitializationStatus status) override {
        calls.push_back("before " + Name(status));
    }
    void AfterInitializationCallback(InitializationStatus status) override {
        calls.push_back("after " + Name(status));
    }
    void AvailableServices_OnCollectionChanged(const void*,
                                               const NotifyCollectionChangedEventArgs&) override {
        ++changes;
    }
};

}  // namespace ServicesInitializerTests

ENGINE_REGISTER_TYPE(ServicesInitializerTests::Backend, "Tests", "Backend");

namespace ServicesInitializerTests {
namespace {

class ServicesInitializerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Basement::GameState::Forget();
    }
    // The group goes first, while the scene is still up. The reset does nothing if the test has
    // already destroyed the group.
    void TearDown() override {
        group.reset();
        Basement::GameState::Forget();
        SceneFixture::TearDown();
    }

    // Frames until the group has delivered (worker threads need real time).
    void RunUntilDelivered() {
        // Gives up after 500 frames, at least one second of sleeping, so a delivery that does not
        // come fails the test's expectations instead of hanging the run.
        for (int i = 0; i < 500 && group->calls.empty(); ++i) {
            RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::unique_ptr<Group> group = std::make_unique<Group>();
};

TEST_F(ServicesInitializerTest, EmptyGroupReportsNoneAtOnce) {
    group->Initialize({});
    // No frame has run here: an empty list is delivered inside Initialize itself, and without the
    // "after" step that non-empty groups get.
    EXPECT_EQ(group->calls, (std::vector<std::string>{"before 0", "event 0"}));
}

TEST_F(ServicesInitializerTest, GroupStatusArrivesAtTheNextUpdate) {
    auto ok = std::make_shared<Backend>(InitializationStatus::Success);
    auto failed = std::make_shared<Backend>(InitializationStatus::Failed);
    auto warning = std::make_shared<Backend>(InitializationStatus::Warning);
    auto skipped = std::make_shared<Backend>(InitializationStatus::Skipped);
    group->Initialize({ok, failed, warning, skipped});
    EXPECT_TRUE(group->calls.empty()) << "reports inside Initialize are delivered later";
    RunFrame();
    EXPECT_EQ(group->calls, (std::vector<std::string>{"before 2", "event 2", "after 2"}));
    // Failed and Skipped are left out of the available list, and the other two keep the order in
    // which they were passed. The 2 changes match one per available service.
    EXPECT_EQ(group->AvailableServices(), (std::vector<std::shared_ptr<IInitializable>>{ok, warning}));
    EXPECT_EQ(group->changes, 2);
}

TEST_F(ServicesInitializerTest, ConsentIsGivenOnlyWithoutAPrivacyManager) {
    auto first = std::make_shared<Backend>(InitializationStatus::Success);
    group->Initialize({first});
    EXPECT_EQ(first->consent, true);

    Services::Reset();
    Services::CreateServiceSingleton<IPrivacyManager, Privacy>(std::make_shared<Privacy>());
    auto second = std::make_shared<Backend>(InitializationStatus::Success);
    // A second group starts with a privacy manager registered, and its back-end must not receive
    // SetUserConsent at all, neither with true nor with false.
    Group other;
    other.Initialize({second});
    EXPECT_FALSE(second->consent.has_value());
}

TEST_F(ServicesInitializerTest, ThrowingServicesCountAsFailedAndTheGroupGoesOn) {
    auto throwsInPre = std::make_shared<Backend>(InitializationStatus::Success, true);
    throwsInPre->throwOnPreInitialize = true;
    auto throwsSync = std::make_shared<Backend>(InitializationStatus::Success);
    throwsSync->throwOnInitialize = true;
    auto throwsOnWorker = std::make_shared<Backend>(InitializationStatus::Success, true);
    throwsOnWorker->throwOnInitialize = true;
    auto ok = std::make_shared<Backend>(InitializationStatus::Success);
    group->Initialize({throwsInPre, throwsSync, throwsOnWorker, ok});
    RunUntilDelivered();
    EXPECT_EQ(group->calls, (std::vector<std::string>{"before 2", "event 2", "after 2"}));
    // A throw in PreInitialize keeps Initialize from being called, whereas the worker's throw
    // comes from inside Initialize, after the thread was recorded. The last back-end still starts
    // and is the one available service.
    EXPECT_EQ(throwsInPre->initializeCalls, 0);
    EXPECT_TRUE(throwsOnWorker->onWorker);
    EXPECT_EQ(ok->initializeCalls, 1);
    EXPECT_EQ(group->AvailableServices(), std::vector<std::shared_ptr<IInitializable>>{ok});
}

TEST_F(ServicesInitializerTest, AsyncServiceRunsOnAWorkerAndTheRestOnTheMainThread) {
    auto async = std::make_shared<Backend>(InitializationStatus::Success, true);
    auto later = std::make_shared<Backend>(std::nullopt);
    group->Initialize({async, later});
    // The second back-end is not started while the first is on its worker; it starts during a
    // later frame, on the main thread.
    EXPECT_EQ(later->initializeCalls, 0) << "the routine returned while the worker runs";
    for (int i = 0; i < 500 && later->initializeCalls == 0; ++i) {
        RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(async->onWorker);
    EXPECT_EQ(later->initializeCalls, 1);
    // False is also the initial value, so this check means something only together with the call
    // count above.
    EXPECT_FALSE(later->onWorker);
    RunFrames(2);
    EXPECT_TRUE(group->calls.empty()) << "the second service has not reported";
    later->Report(InitializationStatus::Success);
    RunFrame();
    EXPECT_EQ(group->calls.size(), 3u);
}

TEST_F(ServicesInitializerTest, RepeatedInitializeStartsNothingStillRunningAndSubscribesOnce) {
    auto pending = std::make_shared<Backend>(std::nullopt);
    group->Initialize({pending});
    // The back-end has not reported since the first call, so this one must not start it again.
    group->Initialize({pending});
    EXPECT_EQ(pending->initializeCalls, 1);
    pending->Report(InitializationStatus::Success);
    RunFrame();
    ASSERT_EQ(group->calls.size(), 3u);
    group->calls.clear();
    group->Initialize({pending});
    // One subscription must remain after three Initialize calls, since a leftover one could handle
    // the same report twice. The list was cleared before, so the 3 entries below belong to the new
    // report alone.
    EXPECT_EQ(pending->reported.Count(), 1u);
    pending->Report(InitializationStatus::Success);
    RunFrame();
    EXPECT_EQ(group->calls.size(), 3u);
}

TEST_F(ServicesInitializerTest, DestroyedInitializerIgnoresLateReports) {
    auto pending = std::make_shared<Backend>(std::nullopt);
    group->Initialize({pending});
    // The back-end outlives the group through the test's shared_ptr. Destroying the group must
    // drop its subscription, or the report below would call into a dead object; the final frame
    // lets any queued delivery show itself.
    group.reset();
    EXPECT_EQ(pending->reported.Count(), 0u);
    pending->Report(InitializationStatus::Success);
    RunFrame();
}

}  // namespace
}  // namespace ServicesInitializerTests
