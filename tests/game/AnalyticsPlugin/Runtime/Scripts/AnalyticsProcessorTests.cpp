/*
 * Runs the analytics processor against two fake back-ends that append every call to one shared
 * vector, so a single list shows the order of calls across both. A test hands its back-ends to
 * Start, which registers settings holding them, creates the processor and waits until one of its
 * two callbacks has run. The test then checks the returned outcome, usually clears the vector, and
 * sends events through the processor. The service that samples events is registered before Start
 * in the test that uses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManagerSettings.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsProcessor.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"
#include "game/CairnetPlugin/Runtime/Storage/PersistentStorage.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventsSamplingService.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "tests/game/AnalyticsPlugin/Runtime/Scripts/AnalyticsFixture.h"

namespace AnalyticsTesting {

using Modules::General::Abstraction::InitializationStatus;

// A back-end that reports the given status when started and writes every call to a shared log.
class FakeBackend : public Modules::General::Abstraction::IAnalyticsService {
public:
    // The status is read only when Initialize runs, so a test can still change it on the finished
    // object as long as it does so before Start.
    FakeBackend(std::string name, std::shared_ptr<std::vector<std::string>> sink,
                InitializationStatus reported)
        : tag(std::move(name)), log(std::move(sink)), status(reported) {}

    engine::Event<Modules::General::Abstraction::IInitializable&, InitializationStatus>&
    OnServiceInitialized() override {
        return initialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool consent) override { log->push_back(tag + " consent " + (consent ? "1" : "0")); }
    // The entry is written before the event is raised, so anything the processor does in answer to
    // the status is logged after "start". The status is reported before this call returns.
    void Initialize() override {
        log->push_back(tag + " start");
        initialized.Invoke(*this, status);
    }
    bool IsAsyncWorkAvailable() const override { return false; }
    void SetDeviceId(const std::string&) override { log->push_back(tag + " device"); }
    // Keeps a copy of the record, so that a test can compare it with what was stored.
    void SetInstallData(const Modules::General::Abstraction::InstallData& data) override {
        installData = data;
        log->push_back(tag + " install");
    }
    // The name "explodes" throws before the log is touched, so a failed send leaves no entry and
    // shows up only through the processor's handling of the exception.
    void SendEvent(const std::string& name, const EventParameters& parameters) override {
        if (name == "explodes") {
            throw std::runtime_error("boom");
        }
        log->push_back(Line(tag + " event", name, parameters));
    }
    void SendConversionEvent(const std::string& name, const ConversionParameters& parameters) override {
        log->push_back(Line(tag + " conversion", name, parameters));
    }
    // Only the name is logged; the other arguments are dropped and so go unchecked.
    void SendImpressionEvent(const std::string& name, const std::string&, const std::string&, float,
                             const std::string&) override {
        log->push_back(tag + " impression " + name);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        log->push_back(tag + " property " + name + "=" + value);
    }

    std::string tag;
    // Shared by both back-ends and the fixture, which is what makes the order between back-ends
    // visible.
    std::shared_ptr<std::vector<std::string>> log;
    InitializationStatus status;
    Modules::General::Abstraction::InstallData installData;
    engine::Event<Modules::General::Abstraction::IInitializable&, InitializationStatus> initialized;
};

// The two subclasses add nothing but a type of their own. HasService, GetService, the typed sends
// and the sampling tell back-ends apart by type, so two plain FakeBackend objects could not be
// addressed separately.
class FirstBackend final : public FakeBackend {
    using FakeBackend::FakeBackend;
};
class SecondBackend final : public FakeBackend {
    using FakeBackend::FakeBackend;
};

// Sampling that blocks the listed events for one module.
class FixedSampling final : public Modules::General::Abstraction::IEventsSamplingService {
public:
    bool IsBlockingEventsEnabledForModule(const std::string& moduleName) override {
        return moduleName == module;
    }
    // Makes the same comparison as the method above, so a caller that asks only for the list still
    // finds nothing blocked for other modules.
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) override {
        return moduleName == module ? events : std::vector<std::string>{};
    }
    std::string module;
    std::vector<std::string> events;
};

}  // namespace AnalyticsTesting

// The registrations stand between the two namespace blocks, naming the types in full, and come
// before the tests that use TypeOf on them.
ENGINE_REGISTER_TYPE(AnalyticsTesting::FirstBackend, "AnalyticsTesting", "FirstBackend",
                     Modules::General::Abstraction::IAnalyticsService);
ENGINE_REGISTER_TYPE(AnalyticsTesting::SecondBackend, "AnalyticsTesting", "SecondBackend",
                     Modules::General::Abstraction::IAnalyticsService);
ENGINE_REGISTER_TYPE(AnalyticsTesting::FixedSampling, "AnalyticsTesting", "FixedSampling",
                     Modules::General::Abstraction::IEventsSamplingService);

namespace AnalyticsTesting {
namespace {

using Modules::Analytics::AnalyticsManagerSettings;
using Modules::Analytics::AnalyticsProcessor;
using Modules::General::Services;
using Modules::General::Ioc::TypeOf;
using Storage = Modules::Cairnet::Storage::PersistentStorage;

class AnalyticsProcessorTest : public AnalyticsFixture {
protected:
    // One flag for each callback: completed for the one without arguments, reported for the one
    // that carries a status. The status stays None unless the second one ran.
    struct Outcome {
        bool completed = false;
        bool reported = false;
        InitializationStatus status = InitializationStatus::None;
    };

    void SetUp() override {
        AnalyticsFixture::SetUp();
        calls = std::make_shared<std::vector<std::string>>();
        first = std::make_shared<FirstBackend>("first", calls, InitializationStatus::Success);
        second = std::make_shared<SecondBackend>("second", calls, InitializationStatus::Success);
    }
    void TearDown() override {
        // The processor unschedules itself from the scheduler, which goes with the scene.
        processor.reset();
        AnalyticsFixture::TearDown();
    }

    // Registers the settings before the processor is created and initialised, because the
    // processor is not handed the back-ends directly. Each call replaces the processor of the
    // fixture.
    Outcome Start(std::vector<std::shared_ptr<Modules::General::Abstraction::IAnalyticsService>> services) {
        auto settings = std::make_shared<AnalyticsManagerSettings>();
        settings->SetServices(std::move(services));
        Services::CreateServiceSingleton<Modules::General::Abstraction::IAnalyticsManagerSettings,
                                         AnalyticsManagerSettings>(settings);
        processor = std::make_shared<AnalyticsProcessor>();
        // Held by shared pointer and captured by value, so a callback that runs after Start has
        // returned still writes to a live object.
        auto outcome = std::make_shared<Outcome>();
        processor->InitializeService(
            Container(), [outcome] { outcome->completed = true; },
            [outcome](Modules::General::Abstraction::IInitializableService&, InitializationStatus status) {
                outcome->reported = true;
                outcome->status = status;
            });
        // Either flag ends the wait, so a start that ends with a status does not wait for a
        // completion. If neither comes, the expectation fails and the outcome keeps its defaults,
        // which the callers' assertions then reject.
        EXPECT_TRUE(Until([&] { return outcome->completed || outcome->reported; }));
        return *outcome;
    }

    std::shared_ptr<std::vector<std::string>> calls;
    std::shared_ptr<FirstBackend> first;
    std::shared_ptr<SecondBackend> second;
    std::shared_ptr<AnalyticsProcessor> processor;
};

TEST_F(AnalyticsProcessorTest, AFirstLaunchMakesTheInstallRecordAndHandsItOutBeforeTheDeviceId) {
    // Opened before Start, so that messages written during initialisation are searched for the
    // install id as well.
    engine::ScopedLogCapture capture;
    const auto outcome = Start({first, second});
    ASSERT_TRUE(outcome.completed);
    // Eight entries are four calls for each of two back-ends. Install data goes to both before
    // either gets a device id, while consent and start go in pairs, one back-end after the other.
    // Whatever is logged later is left out of the comparison.
    EXPECT_EQ(
        std::vector<std::string>(calls->begin(), calls->begin() + 8),
        (std::vector<std::string>{"first install", "second install", "first device", "second device",
                                  "first consent 1", "first start", "second consent 1", "second start"}));
    // Read from storage rather than from a back-end, so the comparisons below prove that the
    // stored record and the one handed out are the same.
    const std::string uid = Storage::Get(AnalyticsProcessor::InstallUidKey);
    const std::string date = Storage::Get(AnalyticsProcessor::InstallDateKey);
    EXPECT_TRUE(HasShape(uid, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx")) << uid;
    EXPECT_TRUE(HasShape(date, "dd/dd/dddd dd:dd:dd")) << date;
    EXPECT_EQ(first->installData.uid, uid);
    EXPECT_EQ(second->installData.date, date);
    // The tracker started once the group had reported: the first session is open.
    EXPECT_FALSE(Modules::Analytics::CommonEvents::SessionId().empty());
    // The install id never reaches the log.
    for (const auto& entry : capture->Entries()) {
        EXPECT_EQ(entry.message.find(uid), std::string::npos) << entry.message;
    }
}

// A stored uid is not enough by itself: when the date is empty the uid is replaced too, so the two
// parts belong to the same record.
TEST_F(AnalyticsProcessorTest, AnInstallRecordWithoutItsDateIsMadeAnew) {
    Storage::Set(AnalyticsProcessor::InstallUidKey, "old-uid");
    Storage::Set(AnalyticsProcessor::InstallDateKey, "");
    ASSERT_TRUE(Start({first}).completed);
    EXPECT_NE(Storage::Get(AnalyticsProcessor::InstallUidKey), "old-uid");
    EXPECT_FALSE(Storage::Get(AnalyticsProcessor::InstallDateKey).empty());
}

TEST_F(AnalyticsProcessorTest, FanOutHonoursSamplingPerBackEndAndSurvivesAThrowingOne) {
    auto sampling = std::make_shared<FixedSampling>();
    // The module is matched by the full type name, so only the second back-end is sampled.
    sampling->module = TypeOf<SecondBackend>().FullName();
    sampling->events = {"sampled"};
    Services::CreateServiceSingleton<Modules::General::Abstraction::IEventsSamplingService, FixedSampling>(
        sampling);
    ASSERT_TRUE(Start({first, second}).completed);
    // Drops the entries of the start-up, leaving only the sends below for the comparison.
    calls->clear();
    engine::ScopedLogCapture capture;

    // Of the five sends, "sampled" reaches the first back-end only, "explodes" throws in both and
    // logs nothing, and "kept" reaches both. The typed "sampled" is blocked as well, so naming a
    // back-end does not get round the sampling. The typed conversion is not on the list and
    // arrives. That makes four lines.
    processor->SendEvent("sampled", {{"a", "1"}});
    processor->SendEvent("explodes", {});
    processor->SendEvent("kept", {});
    processor->SendEvent(TypeOf<SecondBackend>(), "sampled", {});
    processor->SendConversionEvent(TypeOf<SecondBackend>(), "typed", {});
    EXPECT_EQ(*calls, (std::vector<std::string>{"first event sampled a=1", "first event kept",
                                                "second event kept", "second conversion typed"}));
    // The exception's text ends up in the error log instead of reaching the caller, where it would
    // have ended this test at the second send.
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(AnalyticsProcessorTest, AFailedBackEndIsReportedAsAWarningAndLeftOut) {
    // Set before Start, since the back-end reports this value as soon as it is initialised.
    second->status = InitializationStatus::Failed;
    engine::ScopedLogCapture capture;
    const auto outcome = Start({first, second});
    ASSERT_TRUE(outcome.reported);
    // One failure out of two gives Warning; the next test gets Failed when there are no settings
    // at all.
    EXPECT_EQ(outcome.status, InitializationStatus::Warning);
    EXPECT_TRUE(processor->HasService<FirstBackend>());
    EXPECT_FALSE(processor->HasService<SecondBackend>());
    EXPECT_EQ(processor->GetService<SecondBackend>(), nullptr);

    calls->clear();
    // A typed send to a back-end that was left out is dropped with an error in the log; it neither
    // throws nor goes to the remaining back-end.
    processor->SendEvent(TypeOf<SecondBackend>(), "lost", {});
    EXPECT_TRUE(calls->empty());
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error,
                          "Can't send event to service with type SecondBackend. Service is not available"));
}

TEST_F(AnalyticsProcessorTest, NoSettingsFailsAndAnEmptyListCompletesWithoutTheTracker) {
    // Built by hand because Start would register settings, and this half needs them absent.
    processor = std::make_shared<AnalyticsProcessor>();
    bool failed = false;
    processor->InitializeService(
        Container(), [] {},
        [&failed](Modules::General::Abstraction::IInitializableService&, InitializationStatus status) {
            failed = status == InitializationStatus::Failed;
        });
    // Checked without waiting, so the failure has to be reported before InitializeService returns.
    EXPECT_TRUE(failed);

    ASSERT_TRUE(Start({}).completed);
    // Gives a tracker time to open a session if one had been started; the empty session id then
    // shows that none was.
    Frames(std::chrono::milliseconds(50));
    EXPECT_TRUE(Modules::Analytics::CommonEvents::SessionId().empty());
}

}  // namespace
}  // namespace AnalyticsTesting
