/*
 * Tests the queue that starts the game's services one at a time. Services are added by class, from
 * a template or through a configuration; they run in the order given by their InitQueueService
 * attribute, and the next one begins when the current one has completed or reported a warning.
 * Probe services write their order to a shared list and report what a test tells them, so a test
 * can compare that list with the registered services and the callback counts. The list and the
 * probes' settings are static, so Reset runs before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/scene/Application.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Resources.h"
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/IServiceA.h"
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/ServiceC.h"
#include "game/GeneralPlugin/Runtime/Samples/InitializationQueue/TestInitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IScheduler.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStatisticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/InitializationQueue.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/SdkServiceClasses.h"
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/support/ExpectThrow.h"

namespace InitializationQueueTests {

using Modules::General::AndroidTarget;
using Modules::General::InitializationQueue;
using Modules::General::InitializationQueueConfiguration;
using Modules::General::InitQueueServiceAttribute;
using Modules::General::Services;
using Modules::General::SupportedPlarforms;
using Modules::General::Abstraction::IInitializableService;
using Modules::General::Abstraction::InitializationStatus;
namespace Ioc = Modules::General::Ioc;

// Start-up services that record the order they start in and report as told.
std::vector<std::string>& Started() {
    // A function-local static gives the Probe classes one common list; without the clear in Reset,
    // entries would leak into the next test.
    static std::vector<std::string> started;
    return started;
}

class IProbe {
public:
    virtual ~IProbe() = default;
};

// Each pair of arguments makes a separate class with its own report and during, so one probe can
// be told to fail without touching the others.
template <int Order, bool Registered = true>
class Probe : public IProbe, public IInitializableService {
public:
    // Passing the type as contract registers the service under it; the form with only an order
    // lets the service start but keeps it out of the container.
    static InitQueueServiceAttribute InitQueueService() {
        return Registered ? InitQueueServiceAttribute(Order, Ioc::TypeOf<Probe>())
                          : InitQueueServiceAttribute(Order);
    }
    // What the next instance reports: nothing (it completes), or an error status.
    static inline std::optional<InitializationStatus> report;
    // Called inside InitializeService, before the report.
    static inline std::function<void(Ioc::IServiceContainer&)> during;

    void InitializeService(
        Ioc::IServiceContainer& container, engine::Delegate<void()> onCompleteCallback,
        engine::Delegate<void(IInitializableService&, InitializationStatus)> onErrorCallback) override {
        // Recorded before the report, so a service that fails is still in the list.
        Started().push_back(std::to_string(Order));
        if (during) {
            during(container);
        }
        if (report) {
            // Exactly one of the two callbacks is called, and from inside this call, so the queue
            // has to cope with an answer that arrives before InitializeService returns.
            onErrorCallback(*this, *report);
        } else {
            onCompleteCallback();
        }
    }
};

// Finishes without start-up work.
class PlainService {
public:
    // Order 7 falls between the probes with 5 and 10. The class is no IInitializableService, so
    // the queue has no callback to wait for.
    static InitQueueServiceAttribute InitQueueService() {
        return InitQueueServiceAttribute(7, Ioc::TypeOf<PlainService>());
    }
};

// Has no InitQueueService function, which is why AddService refuses it.
class NoAttribute {};

}  // namespace InitializationQueueTests

ENGINE_REGISTER_TYPE(InitializationQueueTests::NoAttribute, "Tests", "NoAttribute");
ENGINE_REGISTER_TYPE(InitializationQueueTests::PlainService, "Tests", "PlainService");

namespace InitializationQueueTests {
namespace {

using Low = Probe<-1>;
using Mid = Probe<5>;
using High = Probe<10>;
using Unbound = Probe<3, false>;

class InitializationQueueTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        engine::ApplicationPaths::ResetToDefaults();
        SceneFixture::TearDown();
    }
    // Class statics outlive the fixture object, so a report left set would make a probe fail in a
    // later test. Unbound::during is not in the list below: a test that sets it has to clear it.
    static void Reset() {
        Basement::GameState::Forget();
        engine::Resources::UnloadAll();
        Started().clear();
        Low::report = Mid::report = High::report = Unbound::report = std::nullopt;
        Low::during = Mid::during = High::during = nullptr;
    }

    // Sets the callbacks on the shared queue and returns it for chaining, so call it before Apply.
    // The lambdas capture the fixture and are valid only while the test runs.
    InitializationQueue& Queue() {
        return InitializationQueue::Instance()
            .SetOnComplete([this] { ++completions; })
            .SetOnError(
                [this](IInitializableService&, InitializationStatus status) { errors.push_back(status); });
    }

    int completions = 0;
    std::vector<InitializationStatus> errors;
};

TEST_F(InitializationQueueTest, SampleStartsInAscendingOrderAndFindsEveryService) {
    engine::Application::SetDebugBuild(true);
    engine::Templates::Register("Samples/ServiceC", [](engine::GameObject& root) {
        root.AddComponent<InitializationQueueSample::ServiceC>();
    });
    auto* sample = Create("Sample")->AddComponent<InitializationQueueSample::TestInitializationQueue>();
    // Must be set before RunFrame, as the sample uses the template during that frame.
    sample->serviceCTemplate = engine::Templates::Load("Samples/ServiceC");
    RunFrame();

    std::vector<std::string> lines;
    for (const auto& entry : log->Entries()) {
        lines.push_back(entry.message);
    }
    // The whole log is compared, so an additional or misplaced message fails the test. The (Clone)
    // suffix shows that ServiceC lives on a copy of the template.
    const std::vector<std::string> expected{"ServiceA::ctor",       "ServiceB::ctor",
                                            "ServiceC::registered", "ServiceB:: register",
                                            "ServiceA:: register",  "ServiceA::Test",
                                            "ServiceB::Test",       "Scene object service: ServiceC(Clone)"};
    EXPECT_EQ(lines, expected);
}

TEST_F(InitializationQueueTest, ServicesStartOneAfterAnotherAndSeeOnlyTheFinishedOnes) {
    // Mid has order 5: Low with -1 is finished and registered by now, while High with 10 has not
    // started.
    Mid::during = [](Ioc::IServiceContainer&) {
        EXPECT_NE(Services::GetService<Low>(), nullptr);
        EXPECT_EQ(Services::GetService<High>(), nullptr);
    };
    int preInits = 0;
    int postInits = 0;
    // Added out of order; the queue runs them as -1, 3, 5, 7, 10.
    Queue()
        .AddService<High>()
        .AddService<Mid>()
        .AddService<PlainService>()
        .AddService<Low>()
        .AddService<Unbound>();
    InitializationQueue::Instance().OnServicePreInit().Add([&](const Ioc::AnyPtr&) { ++preInits; });
    InitializationQueue::Instance().OnServicePostInit().Add([&] { ++postInits; });
    EXPECT_EQ(InitializationQueue::Instance().ServicesCount(), 5);
    InitializationQueue::Instance().Apply();

    // The 7 is absent because PlainService does not write to the list, yet the hooks below count
    // it: five services, five calls of each hook.
    EXPECT_EQ(Started(), (std::vector<std::string>{"-1", "3", "5", "10"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(preInits, 5);
    EXPECT_EQ(postInits, 5);
    EXPECT_NE(Services::GetService<High>(), nullptr);
    EXPECT_NE(Services::GetService<PlainService>(), nullptr) << "no start-up work: finished at once";
    EXPECT_EQ(Services::GetService<Unbound>(), nullptr) << "no contract: never registered";
}

TEST_F(InitializationQueueTest, OnlyWarningLetsTheQueueGoOn) {
    struct Case {
        InitializationStatus status;
        bool goesOn;
    };
    // Mid is the second of three services. After a Warning all three start and the queue
    // completes; after another status only Low and Mid have started and High is not reached. Even
    // Success stops the queue when it arrives through the error callback.
    for (const Case& c :
         {Case{InitializationStatus::Warning, true}, Case{InitializationStatus::Failed, false},
          Case{InitializationStatus::None, false}, Case{InitializationStatus::Success, false},
          Case{InitializationStatus::Skipped, false}}) {
        // Without this, services of the previous case would still be registered and the list still
        // filled.
        Reset();
        errors.clear();
        completions = 0;
        log->Clear();
        Mid::report = c.status;
        Queue().AddService<Low>().AddService<Mid>().AddService<High>().Apply();
        // The error callback hears about a warning as well, though the queue goes on.
        EXPECT_EQ(errors, std::vector<InitializationStatus>{c.status});
        EXPECT_EQ(Services::GetService<Mid>() != nullptr, c.goesOn);
        EXPECT_EQ(Started().size(), c.goesOn ? 3u : 2u);
        EXPECT_EQ(completions, c.goesOn ? 1 : 0);
        EXPECT_EQ(log->Contains(engine::LogLevel::Error, "the start-up queue stops"), !c.goesOn)
            << "a stop is logged in every build";
    }
}

TEST_F(InitializationQueueTest, StoreTargetSelectsOneFlag) {
    using F = SupportedPlarforms;
    struct Case {
        AndroidTarget target;
        F flags;
        bool runs;
    };
    // A service runs when its flags contain the flag of the target store. Samsung and None match
    // nothing, not even All.
    for (const Case& c :
         {Case{AndroidTarget::GooglePlay, F::All, true}, Case{AndroidTarget::GooglePlay, F::Google, true},
          Case{AndroidTarget::GooglePlay, F::Amazon | F::Huawei, false},
          Case{AndroidTarget::Amazon, F::Amazon, true}, Case{AndroidTarget::Huawei, F::Huawei, true},
          Case{AndroidTarget::Huawei, F::Google | F::iOS | F::WebGl, false},
          Case{AndroidTarget::Samsung, F::All, false}, Case{AndroidTarget::None, F::All, false}}) {
        EXPECT_EQ(InitializationQueue::CheckSeviceSupportPlatform(c.flags, c.target), c.runs)
            << static_cast<int>(c.target) << " " << static_cast<int>(c.flags);
    }
}

TEST_F(InitializationQueueTest, ConfigurationRunsTheServicesOfThisStore) {
    using Modules::General::ServiceClassRegistry;
    // The content below refers to the classes by their registered names, so they have to be
    // registered before it is read and applied.
    ServiceClassRegistry::Register<Low>("Tests");
    ServiceClassRegistry::Register<Mid>("Tests");
    ServiceClassRegistry::Register<High>("Tests");
    InitializationQueueConfiguration configuration;
    configuration.AddBinding(Ioc::TypeOf<High>(), "", "", SupportedPlarforms::All);
    configuration.AddBinding(Ioc::TypeOf<Mid>(), "", "",
                             SupportedPlarforms::Amazon | SupportedPlarforms::Huawei);
    configuration.AddBinding(Ioc::TypeOf<Low>(), "", "", SupportedPlarforms::Google);
    configuration.AddBinding(Ioc::TypeOf<High>(), "", "", SupportedPlarforms::Google);
    EXPECT_EQ(configuration.ServiceBindings().size(), 3u) << "a second binding of a class replaces the first";
    // An empty type is ignored, so the count does not change.
    configuration.AddBinding({}, "", "", SupportedPlarforms::All);
    EXPECT_EQ(configuration.ServiceBindings().size(), 3u);
    EXPECT_EQ(configuration.GetBinding(Ioc::TypeOf<High>())->supportedPlarforms, SupportedPlarforms::Google);
    configuration.RemoveBinding(Ioc::TypeOf<High>());
    EXPECT_EQ(configuration.GetBinding(Ioc::TypeOf<High>()), nullptr);
    // Called for its callbacks alone; without it completions would stay at 0.
    Queue();
    // The configuration as read from content, with a class the registry does not know.
    const std::string text =
        R"({"serviceBindings": [
        {"serviceClass": ")" +
        ServiceClassRegistry::FullyQualifiedName(Ioc::TypeOf<High>()) + R"(", "supportedPlarforms": 2},
        {"serviceClass": ")" +
        ServiceClassRegistry::FullyQualifiedName(Ioc::TypeOf<Mid>()) + R"(", "supportedPlarforms": 12},
        {"serviceClass": ")" +
        ServiceClassRegistry::FullyQualifiedName(Ioc::TypeOf<Low>()) + R"(", "supportedPlarforms": 31},
        {"serviceClass": "Tests.Missing, Tests", "supportedPlarforms": 31}]})";
    InitializationQueueConfiguration read;
    const engine::Json document = engine::ContentReader::Parse(text, "InitializationQueueConfiguration.json");
    engine::ContentReader reader("InitializationQueueConfiguration.json", document);
    reader.Read(read);
    InitializationQueue::Instance().Apply(read);

    // Flags are bits and the target's bit is 2: it is in 2 and in 31 (1+2+4+8+16) but not in 12
    // (4+8), so Mid is left out. The order comes from the attributes, not from the content, which
    // lists High first.
    EXPECT_EQ(Started(), (std::vector<std::string>{"-1", "10"}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log->Contains(
        engine::LogLevel::Error,
        "Type Tests.Missing, Tests doesn't exists. Check your Initialization Queue Configurator"));
}

TEST_F(InitializationQueueTest, NothingLeftToRunCompletesAtOnce) {
    InitializationQueueConfiguration configuration;
    Modules::General::ServiceClassRegistry::Register<Low>("Tests");
    // Amazon is not the target in this test, so the only binding is filtered out and the queue has
    // nothing to start.
    configuration.AddBinding(Ioc::TypeOf<Low>(), "", "", SupportedPlarforms::Amazon);
    Queue().Apply(configuration);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Started().empty());
}

TEST_F(InitializationQueueTest, ClassWithoutAttributeIsRefused) {
    EXPECT_THROW_MESSAGE(InitializationQueue::Instance().AddService<NoAttribute>(), engine::ArgumentException,
                         "Type NoAttribute must implement by InitQueueServiceAttribute attribute!");
    EXPECT_EQ(InitializationQueue::Instance().ServicesCount(), 0);
}

TEST_F(InitializationQueueTest, TemplateCopyWithoutTheServiceIsDestroyedAndLogged) {
    // The function adds no component, so the copy lacks the ServiceC that AddService asks for. The
    // queue skips the entry and still completes.
    engine::Templates::Register("Samples/Empty", [](engine::GameObject&) {});
    Queue().AddService<InitializationQueueSample::ServiceC>(engine::Templates::Load("Samples/Empty")).Apply();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "has no InitializationQueueSample.ServiceC; skipped"));
    // The rejected copy is looked for after a frame, which gives its destruction time to take
    // effect.
    RunFrame();
    EXPECT_EQ(engine::GameObject::Find("Empty(Clone)"), nullptr);
}

TEST_F(InitializationQueueTest, ShippedConfigurationStartsTheSdkServices) {
    // The service classes have to be registered before Apply looks them up for the configuration.
    Modules::General::SdkServiceClasses::Register();
    ASSERT_TRUE(InitializationQueueConfiguration::DoesInstanceExist());
    Queue().Apply(*InitializationQueueConfiguration::Instance());
    EXPECT_EQ(completions, 1);
    auto scheduler = Services::GetService<Modules::General::Abstraction::IScheduler>();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(Modules::General::Scheduler::Instance(), scheduler);
    EXPECT_NE(Services::StatisticsManager(), nullptr);
    int calls = 0;
    // The scheduler runs the call during the frame, exactly once. The lambda refers to a local, so
    // the frame has to run before the test returns.
    scheduler->CallMethodFromMainThread(&calls, [&] { ++calls; });
    RunFrame();
    EXPECT_EQ(calls, 1) << "the scheduler's object survives and updates";
    InitializationQueueConfiguration::ResetInstance();
}

}  // namespace
}  // namespace InitializationQueueTests
