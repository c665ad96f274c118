/*
 * Checks static access to one shared service container: registering singletons, applying
 * descriptors, and a getter that keeps the service it finds. This state outlives a single test, so
 * the fixture makes the game state forget it before and after each one. A fresh container already
 * holds three services, which is the baseline for the counts below.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IPrivacyManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IStatisticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "tests/support/ExpectThrow.h"

namespace ServicesTests {

using Modules::General::Services;
using Modules::General::Abstraction::IPrivacyManager;
namespace Ioc = Modules::General::Ioc;

struct PrivacyModule : IPrivacyManager {};
struct OtherPrivacyModule : IPrivacyManager {};

}  // namespace ServicesTests

// These two names form the 'Tests.PrivacyModule' that the expected messages contain.
ENGINE_REGISTER_TYPE(ServicesTests::PrivacyModule, "Tests", "PrivacyModule");

namespace ServicesTests {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    // Clearing here as well as in TearDown protects the counts from state left by tests outside
    // this fixture.
    void SetUp() override { Basement::GameState::Forget(); }
    void TearDown() override { Basement::GameState::Forget(); }
};

TEST_F(ServicesTest, CachedGetterKeepsTheFirstServiceItGets) {
    Ioc::IServiceContainer& container = Services::Container();
    EXPECT_EQ(container.Count(), 3);
    // A null result must not be cached, or the module registered next would never be seen.
    EXPECT_EQ(Services::PrivacyManager(), nullptr);
    auto module = std::make_shared<PrivacyModule>();
    Services::CreateServiceSingleton<IPrivacyManager, PrivacyModule>(module);
    EXPECT_EQ(Services::PrivacyManager(), module);
    // An equal descriptor built from the same instance and service type is enough to remove the
    // registration; the original is not needed.
    ASSERT_TRUE(container.RemoveService(
        Ioc::ServiceDescriptor<PrivacyModule>(module, {{Ioc::TypeOf<IPrivacyManager>(), {}}})));
    EXPECT_EQ(Services::GetService<IPrivacyManager>(), nullptr);
    // The container has lost the service, yet the getter still returns the module it cached.
    EXPECT_EQ(Services::PrivacyManager(), module);
    EXPECT_EQ(&Services::Container(), &container);
}

TEST_F(ServicesTest, SecondSingletonOfOneClassIsRefused) {
    Services::CreateServiceSingleton<IPrivacyManager, PrivacyModule>(std::make_shared<PrivacyModule>());
    // The second instance is a different object, but the refusal goes by its class. The inner
    // parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW_MESSAGE(
        (Services::CreateServiceSingleton<IPrivacyManager, PrivacyModule>(std::make_shared<PrivacyModule>())),
        engine::InvalidOperationException,
        "Unable to add a new service of type 'Tests.PrivacyModule'. The service container already "
        "contains a service with the same type.");
}

TEST_F(ServicesTest, InstanceOfAnotherClassRegistersNothingButIsLogged) {
    engine::ScopedLogCapture log;
    // This object implements the interface but is not a PrivacyModule. The mismatch shows as a
    // null descriptor and a logged error, not as an exception.
    std::shared_ptr<IPrivacyManager> other = std::make_shared<OtherPrivacyModule>();
    EXPECT_EQ((Services::CreateService<IPrivacyManager, PrivacyModule>(other)), nullptr);
    Services::CreateServiceSingleton<IPrivacyManager, PrivacyModule>(other);
    EXPECT_EQ(Services::GetService<IPrivacyManager>(), nullptr);
    EXPECT_EQ(Services::Container().Count(), 3);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "'Tests.PrivacyModule'; nothing was registered"));
}

TEST_F(ServicesTest, DescriptorWithoutApplyRegistersNothing) {
    auto descriptor = Services::CreateService<IPrivacyManager, PrivacyModule>();
    EXPECT_EQ(Services::Container().Count(), 3);
    descriptor->Apply();
    EXPECT_NE(Services::GetRequiredService<IPrivacyManager>(), nullptr);
}

TEST_F(ServicesTest, CachedGetterIsSafeAcrossThreads) {
    std::atomic<bool> go{false};
    std::vector<std::shared_ptr<IPrivacyManager>> seen(8);
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Readers spin on the flag so that they are all released together and race with the
        // registration below.
        readers.emplace_back([&, i] {
            while (!go.load()) {
            }
            // The getter may return null until the service is registered, so each reader retries.
            // Every thread writes its own element of a vector that is never resized, so the slots
            // need no lock.
            while (!seen[i]) {
                seen[i] = Services::PrivacyManager();
            }
        });
    }
    go = true;
    Services::CreateServiceSingleton<IPrivacyManager, PrivacyModule>();
    // Joining first makes each thread's write visible before the results are compared.
    for (auto& reader : readers) {
        reader.join();
    }
    for (const auto& service : seen) {
        EXPECT_EQ(service, seen.front());
    }
    EXPECT_EQ(Services::PrivacyManager(), seen.front());
}

}  // namespace
}  // namespace ServicesTests
