/*
 * Pins down how the hub finds and caches services under its four rules: standard, narrowed,
 * created and resolved. The first three go through static slots in Getters, while the resolved
 * rule asks the hub's own container on each call. Tests register small probe classes with
 * Services, call a getter, and then change the registration to see whether the answer was kept. As
 * slots and registrations outlive a single test, the fixture clears them before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentGeneralExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace GameServicesHubTests {

// Stand-ins for the kinds of service the hub's rules cover.
class IProbeService {
public:
    virtual ~IProbeService() = default;
};
class ProbeService : public IProbeService {};
// The three managers form a chain in which the narrowed getter asks for the middle class.
// PlainManager lies above it and is refused, while GameSubManager lies below it and is accepted.
class PlainManager : public IProbeService {};
class GameManager : public PlainManager {};
class GameSubManager : public GameManager {};
class CreatedService {
public:
    // Counts constructions, so a test can tell one cached object from several equal-looking ones.
    // It is static and has to be set back between tests.
    static inline int made = 0;
    CreatedService() { ++made; }
};
// A contract of its own, bound only in the hub's container, so it cannot be mixed up with the
// probe registered through Services.
class IOwnService {
public:
    virtual ~IOwnService() = default;
};
class OwnService : public IOwnService {};

}  // namespace GameServicesHubTests

// Only the two contracts are registered as types. CreatedService needs no entry here, since the
// created rule makes the object itself without looking up a contract.
ENGINE_REGISTER_TYPE(GameServicesHubTests::IProbeService, "Tests", "IProbeService");
ENGINE_REGISTER_TYPE(GameServicesHubTests::IOwnService, "Tests", "IOwnService");

namespace GameServicesHubTests {
namespace {

using Game::GameServices::GameServicesHub;
using Modules::General::Services;

// The getters a service adds to the hub, one per rule.
struct Getters {
    // The slots are static and hold what was found, so without a reset a service from one test
    // would answer in the next.
    static inline GameServicesHub::Slot<IProbeService> standard;
    static inline GameServicesHub::Slot<GameManager> narrowed;
    static inline GameServicesHub::Slot<CreatedService> created;

    static std::shared_ptr<IProbeService> Standard() { return GameServicesHub::Standard(standard); }
    static std::shared_ptr<GameManager> Narrowed() {
        // The lookup goes by the IProbeService contract, but the slot has the type GameManager, so
        // only an instance of that class or a subclass can fill it.
        return GameServicesHub::Narrowed<IProbeService, GameManager>(narrowed);
    }
    static std::shared_ptr<CreatedService> Created() { return GameServicesHub::Created(created); }
};

template <class T>
void RegisterProbe(std::shared_ptr<T> instance) {
    Services::CreateServiceSingleton<IProbeService, T>(std::move(instance));
}

class GameServicesHubTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // Forgetting the game state clears both the registered services and the hub's slots, which
        // the fixture relies on to start each test empty.
        Basement::GameState::Forget();
        CreatedService::made = 0;
    }
};

TEST_F(GameServicesHubTest, StandardRuleKeepsTheFirstAnswerThatIsNotEmpty) {
    EXPECT_EQ(Getters::Standard(), nullptr) << "asked before the queue registered the service";
    auto first = std::make_shared<ProbeService>();
    RegisterProbe(first);
    EXPECT_EQ(Getters::Standard(), first) << "an empty answer was not kept";

    // Clears only the registrations and leaves the hub's slot alone, so the next answer can come
    // from nowhere but the slot.
    Services::Reset();
    RegisterProbe(std::make_shared<ProbeService>());
    EXPECT_EQ(Getters::Standard(), first) << "the first service stays for the process";
}

// Rows: what is registered under the contract, and what the narrowed getter answers.
TEST_F(GameServicesHubTest, NarrowedRuleAnswersOnlyTheGameClass) {
    struct Row {
        const char* registered;
        std::shared_ptr<IProbeService> instance;
        bool answered;
    };
    const Row rows[] = {
        {"nothing", nullptr, false},
        {"the plain base", std::make_shared<PlainManager>(), false},
        {"the game class", std::make_shared<GameManager>(), true},
        {"a subclass of it", std::make_shared<GameSubManager>(), true},
    };
    for (const Row& row : rows) {
        // Needed for each row, because once a GameManager has been cached it would answer for the
        // rows after it.
        Reset();
        if (row.instance) {
            // The contract also serves as the service type here, since the rows hold their
            // instances as IProbeService pointers. The narrowed getter must therefore judge by the
            // object's real class.
            Services::CreateServiceSingleton<IProbeService, IProbeService>(row.instance);
        }
        const auto answer = Getters::Narrowed();
        EXPECT_EQ(answer != nullptr, row.answered) << row.registered;
        if (row.answered) {
            EXPECT_EQ(std::static_pointer_cast<IProbeService>(answer), row.instance) << row.registered;
        }
    }
}

TEST_F(GameServicesHubTest, NarrowedRuleKeepsAskingWhileThePlainManagerIsRegistered) {
    Services::CreateServiceSingleton<IProbeService, IProbeService>(std::make_shared<PlainManager>());
    // The refusal is not stored. If it were, the GameManager registered below would not be found.
    EXPECT_EQ(Getters::Narrowed(), nullptr);
    Services::Reset();
    auto game = std::make_shared<GameManager>();
    Services::CreateServiceSingleton<IProbeService, IProbeService>(game);
    EXPECT_EQ(Getters::Narrowed(), game);
}

TEST_F(GameServicesHubTest, CreatedRuleMakesOneObjectBeforeAnythingIsRegistered) {
    const auto first = Getters::Created();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Getters::Created(), first);
    // The getter was called twice but the constructor ran once, so the second call was answered
    // from the slot.
    EXPECT_EQ(CreatedService::made, 1);
}

TEST_F(GameServicesHubTest, ResolvedRuleAnswersTheOwnContainersSingletonOnEveryCall) {
    GameServicesHub& hub = GameServicesHub::Instance();
    // Unlike the standard rule, which answers null, the resolved rule raises when the contract is
    // not bound. The failed call leaves nothing behind that would block the binding made next.
    EXPECT_THROW(GameServicesHub::Resolved<IOwnService>(), engine::InvalidOperationException);

    // The service is described in the hub's own container, bound to its contract and then made a
    // singleton. All three steps come before the first request, and the last is what makes both
    // calls below return the same object.
    auto descriptor = Modules::General::Ioc::ServiceFluentDescriptorExtensions::CreateService<OwnService>(
        hub.ServiceContainer());
    descriptor->BindTo<IOwnService>(Modules::General::Ioc::ServiceBindingOptions::None);
    Modules::General::Ioc::FluentGeneralExtensions::AsSingleton(descriptor);
    const auto first = GameServicesHub::Resolved<IOwnService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameServicesHub::Resolved<IOwnService>(), first);
    EXPECT_EQ(&GameServicesHub::Instance(), &hub);
}

TEST_F(GameServicesHubTest, ResetForgetsEveryCachedService) {
    auto first = std::make_shared<ProbeService>();
    RegisterProbe(first);
    ASSERT_EQ(Getters::Standard(), first);
    // Both resets are needed for an empty answer. With the hub's alone the getter would find the
    // registered probe again, and with that of Services alone the slot would still hold it.
    GameServicesHub::Reset();
    Services::Reset();
    EXPECT_EQ(Getters::Standard(), nullptr);
}

}  // namespace
}  // namespace GameServicesHubTests
