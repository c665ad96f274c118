/*
 * Exercises a service container through its calls for registering, resolving and disposing. Each
 * test builds its own container, so registrations in one test do not reach another. Comparing
 * pointers tells a cached object from a newly built one, and a shared DisposeLog gathers the names
 * of disposed objects in order. Failed resolutions are checked by exception type, by the name of
 * the disposed object or by the exact message text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptorExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderExtension.h"
#include "tests/game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ContainerTestTypes.h"
#include "tests/support/ExpectThrow.h"

namespace ContainerTests {
namespace {

using Ioc::ServiceBindingOptions;
using Ioc::ServiceContainer;
using Ioc::ServiceDescriptor;
using Ioc::ServiceLifetime;
using Ioc::TypeOf;
using Add = Ioc::ServiceDescriptorExtensions;
using Extension = Ioc::ServiceProviderExtension;

// Turns the message of an InvalidOperationException into a return value, so one EXPECT_EQ covers
// both a wrong text and a call that does not throw. Exceptions of other types pass through and
// fail the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const engine::InvalidOperationException& error) {
        return error.Message();
    }
    return "no error";
}

TEST(ServiceResolution, LifetimesCacheWhereTheyShould) {
    ServiceContainer container;
    Add::AddSingletonService<Alpha, IAlpha>(container);
    Add::AddScopedService<Beta, IBeta>(container);
    Add::AddTransientService<OtherAlpha, OtherAlpha>(container);
    auto scope = container.CreateScope();
    auto other = container.CreateScope();

    // A singleton is one object no matter which provider is asked.
    EXPECT_EQ(Extension::GetService<IAlpha>(container), Extension::GetService<IAlpha>(*scope));
    EXPECT_EQ(Extension::GetService<IBeta>(*scope), Extension::GetService<IBeta>(*scope));
    // A scoped service is cached per scope, so a second scope builds its own.
    EXPECT_NE(Extension::GetService<IBeta>(*scope), Extension::GetService<IBeta>(*other));
    // Resolved through the container itself, a scoped service lives in the root scope.
    EXPECT_EQ(Extension::GetService<IBeta>(container), Extension::GetService<IBeta>(container));
    EXPECT_NE(Extension::GetService<IBeta>(container), Extension::GetService<IBeta>(*scope));
    EXPECT_NE(Extension::GetService<OtherAlpha>(*scope), Extension::GetService<OtherAlpha>(*scope));
}

// Makes a factory that names each new object and gives it the shared log. The lambda captures by
// value, so it keeps the log alive and can run long after this function has returned. The provider
// argument is not needed.
template <class T>
Ioc::ServiceFactory::Typed<T> Tracking(std::shared_ptr<DisposeLog> log, std::string name) {
    return [log, name](Ioc::IServiceProvider&) {
        auto tracked = std::make_shared<T>();
        tracked->name = name;
        tracked->log = log;
        return tracked;
    };
}

// Separate types let one container hold several tracked services with different lifetimes and
// names.
struct RootTracked : Tracked {};
struct FirstTracked : Tracked {};
struct SecondTracked : Tracked {};

TEST(ServiceResolution, ScopesDisposeWhatTheyCachedNewestFirst) {
    auto log = std::make_shared<DisposeLog>();
    // This object is handed over ready made instead of being built by the container. Its name is
    // missing from both expected lists below: the container does not dispose an instance it was
    // given.
    auto given = std::make_shared<Tracked>("instance");
    given->log = log;
    ServiceContainer container;
    Add::AddSingletonService<Tracked, Tracked>(container, given);
    Add::AddSingletonService<RootTracked, RootTracked>(container, Tracking<RootTracked>(log, "singleton"));
    Add::AddScopedService<FirstTracked, FirstTracked>(container, Tracking<FirstTracked>(log, "first"));
    Add::AddScopedService<SecondTracked, SecondTracked>(container, Tracking<SecondTracked>(log, "second"));

    auto scope = container.CreateScope();
    // The order of these calls decides the expected result. FirstTracked is cached before
    // SecondTracked, so the scope disposes "second" and then "first". The singleton resolved in
    // between belongs to the root and must not show up yet.
    scope->GetService(TypeOf<FirstTracked>());
    scope->GetService(TypeOf<RootTracked>());
    scope->GetService(TypeOf<SecondTracked>());
    scope->GetService(TypeOf<Tracked>());
    scope->Dispose();
    // A second Dispose must do nothing; a repeat would add more names to the log.
    scope->Dispose();
    EXPECT_EQ(log->disposed, (std::vector<std::string>{"second", "first"}));
    // Even a singleton that the root still holds cannot be reached through a disposed scope.
    EXPECT_THROW(scope->GetService(TypeOf<RootTracked>()), engine::ObjectDisposedException);

    // The root scope holds the singleton and what was resolved through the container itself.
    container.GetService(TypeOf<FirstTracked>());
    container.Dispose();
    // The first two names are left over from the scope. The container then adds "first", resolved
    // last, followed by "singleton", which was cached earlier through the scope.
    EXPECT_EQ(log->disposed, (std::vector<std::string>{"second", "first", "first", "singleton"}));
}

TEST(ServiceResolution, ScopesOfADisposedContainerResolveNothing) {
    auto log = std::make_shared<DisposeLog>();
    ServiceContainer container;
    Add::AddSingletonService<RootTracked, RootTracked>(container, Tracking<RootTracked>(log, "singleton"));
    Add::AddScopedService<FirstTracked, FirstTracked>(container, Tracking<FirstTracked>(log, "first"));
    auto scope = container.CreateScope();
    // Builds the singleton before the container goes away, so that there is something to dispose
    // and a second build would be visible as a second log entry.
    ASSERT_TRUE(scope->GetService(TypeOf<RootTracked>()));
    container.Dispose();
    EXPECT_EQ(log->disposed, (std::vector<std::string>{"singleton"}));

    // A live scope of the disposed container refuses every resolution, so no second "singleton" is
    // built behind the disposed root.
    for (const Ioc::Type type :
         {TypeOf<RootTracked>(), TypeOf<FirstTracked>(), TypeOf<Ioc::IServiceContainer>()}) {
        // The object name is read only if the expected exception was caught; the message says
        // which type failed to raise it.
        if (const auto error = TobbleTestSupport::Caught<engine::ObjectDisposedException>(
                [&] { scope->GetService(type); }, ::testing::Message()
                                                      << "no error for " << type.FullName())) {
            EXPECT_EQ(error->ObjectName(), "IServiceContainer");
        }
    }
    // Disposing a scope after its container is allowed. It adds no name, because this scope never
    // built a FirstTracked.
    scope->Dispose();
    EXPECT_EQ(log->disposed, (std::vector<std::string>{"singleton"}));
    // The scope's own disposal still comes first.
    if (const auto error = TobbleTestSupport::Caught<engine::ObjectDisposedException>(
            [&] { scope->GetService(TypeOf<RootTracked>()); }, ::testing::Message() << "no error")) {
        // The name tells the two states apart: "IServiceContainer" while just the container is
        // disposed, "IServiceProvider" once the scope itself is.
        EXPECT_EQ(error->ObjectName(), "IServiceProvider");
    }
}

TEST(ServiceResolution, DisposableTransientsAreCapturedOnlyWhenAsked) {
    // The options are passed to the constructor, so each setting gets a fresh container and a
    // fresh log.
    for (bool capture : {false, true}) {
        SCOPED_TRACE(capture);
        auto log = std::make_shared<DisposeLog>();
        auto options = std::make_shared<Ioc::ServiceContainerOptions>();
        options->SetCaptureDisposableTransientServices(capture);
        ServiceContainer container(options);
        // The factory's object is disposable although it is requested as IAlpha, so capturing has
        // to go by the object and not by the requested interface.
        Add::AddTransientService<Tracked, IAlpha>(container, [log](Ioc::IServiceProvider&) {
            auto tracked = std::make_shared<Tracked>("transient");
            tracked->log = log;
            return tracked;
        });
        auto scope = container.CreateScope();
        scope->GetService(TypeOf<IAlpha>());
        scope->Dispose();
        // With capture on, the scope keeps the transient and disposes it, giving one entry. With
        // capture off, the scope that built it lets go of it, giving none.
        EXPECT_EQ(log->disposed.size(), capture ? 1U : 0U);
    }
}

TEST(ServiceResolution, ConstructorChoiceFollowsWhatIsRegistered) {
    {
        // With just IAlpha registered, TwoWays is still built and its beta stays null.
        ServiceContainer container;
        Add::AddSingletonService<Alpha, IAlpha>(container);
        Add::AddTransientService<TwoWays, TwoWays>(container);
        auto built = Extension::GetService<TwoWays>(container);
        ASSERT_NE(built, nullptr);
        EXPECT_NE(built->alpha, nullptr);
        EXPECT_EQ(built->beta, nullptr);
    }
    {
        // Once IBeta is registered too, the same type receives it, and equal pointers show that it
        // is the container's own singleton.
        ServiceContainer container;
        Add::AddSingletonService<Alpha, IAlpha>(container);
        Add::AddSingletonService<Beta, IBeta>(container);
        Add::AddTransientService<TwoWays, TwoWays>(container);
        auto built = Extension::GetService<TwoWays>(container);
        EXPECT_EQ(built->beta, Extension::GetService<IBeta>(container));
    }
}

TEST(ServiceResolution, ConstructorErrorsNameTheType) {
    // Both one-parameter constructors can be satisfied here and neither is the better match, so
    // the container reports them instead of picking one.
    ServiceContainer ambiguous;
    Add::AddSingletonService<Alpha, IAlpha>(ambiguous);
    Add::AddSingletonService<Beta, IBeta>(ambiguous);
    Add::AddTransientService<EitherWay, EitherWay>(ambiguous);
    EXPECT_EQ(ErrorOf([&] { ambiguous.GetService(TypeOf<EitherWay>()); }),
              "Unable to activate type 'Tests.EitherWay'. The following constructors are ambiguous:\n"
              "Void .ctor(Tests.IAlpha)\nVoid .ctor(Tests.IBeta)");

    // Two different failures: NeedsBeta has a constructor whose parameter cannot be supplied,
    // while NoPublicConstructor offers none to try. Each has its own message.
    ServiceContainer missing;
    Add::AddTransientService<NeedsBeta, NeedsBeta>(missing);
    Add::AddTransientService<NoPublicConstructor, NoPublicConstructor>(missing);
    EXPECT_EQ(ErrorOf([&] { missing.GetService(TypeOf<NeedsBeta>()); }),
              "No constructor for type 'Tests.NeedsBeta' can be instantiated using services from the service "
              "container and default values.");
    EXPECT_EQ(
        ErrorOf([&] { missing.GetService(TypeOf<NoPublicConstructor>()); }),
        "A suitable constructor for type 'Tests.NoPublicConstructor' could not be located. Ensure the type "
        "is concrete and services are registered for all parameters of a public constructor.");
    // A failed plan is not stored: once the dependency exists the same registration resolves.
    Add::AddSingletonService<Beta, IBeta>(missing);
    EXPECT_NE(Extension::GetService<NeedsBeta>(missing), nullptr);
}

// With the option on, the unregistered IBeta is passed as null and the object is built. Without
// it, the same registration fails, as ConstructorErrorsNameTheType shows.
TEST(ServiceResolution, DefaultsMayBeInjectedForMissingDependencies) {
    auto options = std::make_shared<Ioc::ServiceContainerOptions>();
    options->SetAllowToInjectDefaults(true);
    ServiceContainer container(options);
    Add::AddTransientService<NeedsBeta, NeedsBeta>(container);
    auto built = Extension::GetService<NeedsBeta>(container);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->beta, nullptr);
}

TEST(ServiceResolution, CircularDependencyReportsThePath) {
    ServiceContainer container;
    Add::AddSingletonService<CycleA, CycleA>(container);
    Add::AddSingletonService<CycleB, CycleB>(container);
    // The path starts at the requested service and ends where it repeats: CycleA needs CycleB,
    // which needs CycleA again.
    EXPECT_EQ(ErrorOf([&] { container.GetService(TypeOf<CycleA>()); }),
              "A circular dependency was detected for the service of type 'Tests.CycleA'.\n"
              "Tests.CycleA ->\nTests.CycleB ->\nTests.CycleA");
}

TEST(ServiceResolution, ListsGatherEveryRegistrationOfTheElement) {
    ServiceContainer container;
    Add::AddSingletonService<Alpha, IAlpha>(container);
    Add::AddSingletonService<OtherAlpha, IAlpha>(container);
    Add::AddTransientService<AllAlphas, AllAlphas>(container);
    auto all = Extension::GetService<AllAlphas>(container);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(all->alphas, nullptr);
    ASSERT_EQ(all->alphas->size(), 2U);
    // The list keeps the order of registration. Its last entry is also what a single request for
    // IAlpha returns, so a later registration wins there without removing the earlier one.
    EXPECT_NE(std::dynamic_pointer_cast<Alpha>(all->alphas->at(0)), nullptr);
    EXPECT_EQ(all->alphas->at(1), Extension::GetService<IAlpha>(container));

    ServiceContainer empty;
    // An element with no registrations gives a null list, not an empty one, so a caller has to
    // check the pointer.
    EXPECT_EQ(empty.GetService(TypeOf<Ioc::ServiceList<IAlpha>>()), nullptr);
}

TEST(ServiceResolution, ReRegisteredSingletonKeepsTheFirstObject) {
    ServiceContainer container;
    // One descriptor is used to add, remove and add again, and the object built for it survives
    // the removal.
    const ServiceDescriptor<Alpha> descriptor(ServiceLifetime::Singleton, {{TypeOf<IAlpha>(), {}}});
    container.AddService(descriptor);
    auto first = Extension::GetService<IAlpha>(container);
    ASSERT_TRUE(container.RemoveService(descriptor));
    EXPECT_EQ(Extension::GetService<IAlpha>(container), nullptr);
    container.AddService(descriptor);
    // The variable first still owns the object, so an equal address means the same object and not
    // a new one placed in freed memory.
    EXPECT_EQ(Extension::GetService<IAlpha>(container), first);
}

TEST(ServiceResolution, FactoriesReceiveTheResolvingScope) {
    ServiceContainer container;
    Ioc::IServiceProvider* seen = nullptr;
    // The lambda stores the address of the provider it is given, for comparison with the scope
    // after the call.
    Add::AddScopedService<Alpha, IAlpha>(container, [&seen](Ioc::IServiceProvider& provider) {
        seen = &provider;
        return std::make_shared<Alpha>();
    });
    auto scope = container.CreateScope();
    scope->GetService(TypeOf<IAlpha>());
    // A dynamic_cast to void* gives the address of the complete object. Pointers to different base
    // classes of one object can differ, so comparing them directly would not be reliable.
    EXPECT_EQ(dynamic_cast<void*>(seen), dynamic_cast<void*>(scope.get()));
}

}  // namespace
}  // namespace ContainerTests
