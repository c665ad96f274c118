/*
 * Checks the container's registration rules through its visible results: the service count, the
 * resolved pointers and the exact error messages. Descriptors carry an implementation type, a
 * lifetime, a list of contract bindings and optionally an instance or factory; the container
 * accepts or refuses them as a whole and later resolves by contract. A new container already
 * counts three services, so the expected numbers in these tests start from 3. Tables of cases run
 * the same steps over several inputs, with a trace or message to help find the failing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FluentGeneralExtensions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceContainer.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceDescriptor.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceFluentDescriptorExtensions.h"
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
using Extension = Ioc::ServiceProviderExtension;

constexpr auto None = ServiceBindingOptions::None;
constexpr auto Exclusive = ServiceBindingOptions::Exclusive;

// Builds a descriptor with neither instance nor factory, so the container has to construct T
// itself on resolving. An empty binding list is allowed.
template <class T>
ServiceDescriptor<T> Singleton(std::vector<Ioc::ServiceBinding> bindings) {
    return ServiceDescriptor<T>(ServiceLifetime::Singleton, std::move(bindings));
}

TEST(ServiceContainer, NewContainerAnswersItsOwnContracts) {
    ServiceContainer container;
    EXPECT_EQ(container.Count(), 3);
    auto provider = Extension::GetService<Ioc::IServiceProvider>(container);
    auto self = Extension::GetService<Ioc::IServiceContainer>(container);
    auto factory = Extension::GetService<Ioc::IServiceScopeFactory>(container);
    ASSERT_NE(self, nullptr);
    // Pointers to different interfaces of one object may hold different addresses. The cast to
    // void* yields the start of the complete object, so equal results prove that all three
    // contracts are answered by the same one.
    EXPECT_EQ(dynamic_cast<void*>(provider.get()), dynamic_cast<void*>(self.get()));
    EXPECT_EQ(dynamic_cast<void*>(factory.get()), dynamic_cast<void*>(self.get()));
    EXPECT_EQ(self->Count(), 3);
}

// One refused registration: setUp must succeed on a new container, then add must throw with
// exactly this message.
struct RefusalCase {
    const char* name;
    std::function<void(ServiceContainer&)> setUp;
    std::function<void(ServiceContainer&)> add;
    std::string message;
};

TEST(ServiceContainer, RefusedRegistrationsNameTheTypesAndChangeNothing) {
    const std::vector<RefusalCase> cases = {
        {"same implementation type, other contract",
         [](auto& c) {
             c.AddService(Singleton<Alpha>({{TypeOf<IAlpha>(), None}}));
         },
         [](auto& c) {
             // The contract differs from the first registration, so only the repeated
             // implementation type can cause the refusal.
             c.AddService(Singleton<Alpha>({{TypeOf<IBeta>(), None}}));
         },
         "Unable to add a new service of type 'Tests.Alpha'. The service container already contains a "
         "service "
         "with the same type."},
        {"binding to an exclusively reserved contract",
         [](auto& c) {
             c.AddService(Singleton<Alpha>({{TypeOf<IAlpha>(), Exclusive}}));
         },
         [](auto& c) {
             // The newcomer asks for no exclusivity; the reservation made by the earlier service
             // is enough to refuse it.
             c.AddService(Singleton<OtherAlpha>({{TypeOf<IAlpha>(), None}}));
         },
         "Unable to make a binding between a service of type 'Tests.OtherAlpha' and a service abstraction of "
         "type "
         "'Tests.IAlpha' because the abstraction is already reserved by another service and marked as "
         "exclusive."},
        {"exclusive binding to a bound contract",
         [](auto& c) {
             c.AddService(Singleton<Alpha>({{TypeOf<IAlpha>(), None}}));
         },
         [](auto& c) {
             // Here the order is reversed: an ordinary binding exists, and the exclusive one
             // arrives too late.
             c.AddService(Singleton<OtherAlpha>({{TypeOf<IAlpha>(), Exclusive}}));
         },
         "Unable to make an exclusive binding between a service of type 'Tests.OtherAlpha' and a service "
         "abstraction of type 'Tests.IAlpha' because the abstraction is already reserved by other services."},
        {"one of two contracts reserved: refused as a whole",
         [](auto& c) {
             c.AddService(Singleton<Beta>({{TypeOf<IBeta>(), Exclusive}}));
         },
         [](auto& c) {
             // IAlpha is free and comes first in the list, but IBeta is reserved. If bindings were
             // stored one by one before the check, IAlpha would resolve afterwards.
             c.AddService(Singleton<Alpha>({{TypeOf<IAlpha>(), None}, {TypeOf<IBeta>(), None}}));
         },
         "Unable to make a binding between a service of type 'Tests.Alpha' and a service abstraction of type "
         "'Tests.IBeta' because the abstraction is already reserved by another service and marked as "
         "exclusive."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ServiceContainer container;
        row.setUp(container);
        const int count = container.Count();
        // Resolving here fixes the singleton that must still be answered after the refusal. In the
        // last case IAlpha has no service, so both lookups must give null.
        auto before = container.GetService(TypeOf<IAlpha>());
        if (const auto error = TobbleTestSupport::Caught<engine::InvalidOperationException>(
                [&] { row.add(container); }, ::testing::Message() << "not refused")) {
            EXPECT_EQ(error->Message(), row.message);
        }
        // Each setUp adds one service to the initial three, so the count is 4 before the attempt
        // and must still be 4 after it.
        EXPECT_EQ(container.Count(), count);
        EXPECT_EQ(container.GetService(TypeOf<IAlpha>()), before);
    }
}

TEST(ServiceContainer, LastBindingWinsAndRemovalRestoresThePreviousOne) {
    ServiceContainer container;
    auto first = std::make_shared<Alpha>();
    auto second = std::make_shared<OtherAlpha>();
    // The descriptors are kept in variables because the same descriptions are needed again for
    // removal.
    const ServiceDescriptor<Alpha> firstDescriptor(first, {{TypeOf<IAlpha>(), None}});
    const ServiceDescriptor<OtherAlpha> secondDescriptor(second, {{TypeOf<IAlpha>(), None}});
    container.AddService(firstDescriptor);
    container.AddService(secondDescriptor);

    EXPECT_EQ(Extension::GetService<IAlpha>(container), second);
    auto all = Extension::GetServices<IAlpha>(container);
    ASSERT_NE(all, nullptr);
    // The list holds the services in order of registration, while the single lookup above answers
    // the last of them.
    EXPECT_EQ(*all, (Ioc::ServiceList<IAlpha>{first, second}));

    EXPECT_TRUE(container.RemoveService(secondDescriptor));
    EXPECT_EQ(Extension::GetService<IAlpha>(container), first);
    // The description is no longer registered, so a repeated removal reports false instead of
    // throwing.
    EXPECT_FALSE(container.RemoveService(secondDescriptor));
}

TEST(ServiceContainer, RemoveNeedsTheExactDescription) {
    auto instance = std::make_shared<Alpha>();
    // The factory is held in a variable so that later descriptors can carry the same one. A new
    // lambda with the same body counts as a different factory.
    Ioc::ServiceFactory::Typed<Alpha> make = [](Ioc::IServiceProvider&) { return std::make_shared<Alpha>(); };
    // Alpha does not implement IBeta. That does not matter here, as the binding is only stored and
    // compared and IBeta is looked up only after removal.
    const std::vector<Ioc::ServiceBinding> two = {{TypeOf<IAlpha>(), None}, {TypeOf<IBeta>(), None}};
    ServiceContainer container;
    const ServiceDescriptor<Alpha> registered(ServiceLifetime::Scoped, two, make);
    container.AddService(registered);

    struct Row {
        const char* name;
        std::shared_ptr<Ioc::IServiceDescriptor> descriptor;
    };
    // Each row departs from the registered description in the way its name says, and each
    // departure must be enough to prevent removal. Even the order of the bindings counts.
    const std::vector<Row> mismatches = {
        {"lifetime", std::make_shared<ServiceDescriptor<Alpha>>(ServiceLifetime::Transient, two, make)},
        {"no factory", std::make_shared<ServiceDescriptor<Alpha>>(ServiceLifetime::Scoped, two)},
        {"another factory",
         std::make_shared<ServiceDescriptor<Alpha>>(
             ServiceLifetime::Scoped, two, [](Ioc::IServiceProvider&) { return std::make_shared<Alpha>(); })},
        {"binding order",
         std::make_shared<ServiceDescriptor<Alpha>>(ServiceLifetime::Scoped,
                                                    std::vector<Ioc::ServiceBinding>{two[1], two[0]}, make)},
        {"binding options",
         std::make_shared<ServiceDescriptor<Alpha>>(
             ServiceLifetime::Scoped, std::vector<Ioc::ServiceBinding>{two[0], {TypeOf<IBeta>(), Exclusive}},
             make)},
        {"an instance", std::make_shared<ServiceDescriptor<Alpha>>(instance, two)},
    };
    for (const auto& row : mismatches) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(container.RemoveService(*row.descriptor));
    }
    // The failed removals left the service in place: three initial ones plus this one.
    EXPECT_EQ(container.Count(), 4);
    // This is a new descriptor object with equal content, so a match depends on the description
    // and not on the identity of the object.
    EXPECT_TRUE(container.RemoveService(ServiceDescriptor<Alpha>(ServiceLifetime::Scoped, two, make)));
    EXPECT_EQ(container.Count(), 3);
    // Removal takes away all the bindings of the service, the second contract included.
    EXPECT_EQ(container.GetService(TypeOf<IBeta>()), nullptr);
}

TEST(ServiceContainer, UnknownContractIsNothingThenAcceptsAnExclusiveBinding) {
    ServiceContainer container;
    // Optional lookups answer null for an unknown contract, for the list form too, which gives no
    // empty list. The required forms throw instead.
    EXPECT_EQ(Extension::GetService<IAlpha>(container), nullptr);
    EXPECT_EQ(Extension::GetServices<IAlpha>(container), nullptr);
    EXPECT_THROW_MESSAGE(Extension::GetRequiredService<IAlpha>(container), engine::InvalidOperationException,
                         "There is no service of type 'Tests.IAlpha'.");
    EXPECT_THROW(Extension::GetRequiredServices<IAlpha>(container), engine::InvalidOperationException);
    // The four failed lookups must leave no trace under IAlpha. If one of them reserved the
    // contract, this exclusive binding would be refused.
    container.AddService(Singleton<Alpha>({{TypeOf<IAlpha>(), Exclusive}}));
    EXPECT_NE(Extension::GetRequiredService<IAlpha>(container), nullptr);
}

TEST(ServiceContainer, RegistrationWithoutBindingsOccupiesItsTypeButNeverResolves) {
    ServiceContainer container;
    container.AddService(Singleton<Alpha>({}));
    EXPECT_EQ(container.Count(), 4);
    // A service is found only through its bindings; its own type does not become a contract by
    // itself.
    EXPECT_EQ(container.GetService(TypeOf<Alpha>()), nullptr);
    // The type is already taken by the registration without bindings, so a usable one cannot be
    // added beside it.
    EXPECT_THROW(container.AddService(Singleton<Alpha>({{TypeOf<Alpha>(), None}})),
                 engine::InvalidOperationException);
}

TEST(ServiceContainer, UntypedInstanceRegistersItsRunTimeClass) {
    ServiceContainer container;
    std::shared_ptr<IAlpha> instance = std::make_shared<OtherAlpha>();
    // Neither the descriptor nor the pointer names OtherAlpha, so the implementation type has to
    // come from the object itself.
    container.AddService(ServiceDescriptor<>(Ioc::AnyPtr(instance), {{TypeOf<IAlpha>(), None}}));
    EXPECT_EQ(Extension::GetService<IAlpha>(container), instance);
    // This refusal is the proof: the type OtherAlpha is occupied, although it was never written in
    // the registration.
    EXPECT_THROW(container.AddService(Singleton<OtherAlpha>({})), engine::InvalidOperationException);
}

TEST(ServiceContainer, FluentDescriptorsNameTheirImplementationType) {
    using Fluent = Ioc::ServiceFluentDescriptorExtensions;
    ServiceContainer container;
    // Untyped with an instance: the instance's own class.
    std::shared_ptr<IAlpha> instance = std::make_shared<Alpha>();
    auto untyped = Fluent::CreateService(container, Ioc::AnyPtr(instance));
    untyped->BindTo<IAlpha>();
    // The lifetime call also performs the registration, which is why the service resolves on the
    // next line without an Apply().
    Ioc::FluentGeneralExtensions::AsSingleton(untyped);
    EXPECT_EQ(Extension::GetService<IAlpha>(container), instance);
    // The descriptor has been applied already, so applying it a second time is refused.
    EXPECT_THROW(untyped->Apply(), engine::InvalidOperationException);
    EXPECT_THROW(container.AddService(Singleton<Alpha>({})), engine::InvalidOperationException);

    // Typed over a contract: the contract itself, whatever the instance's class.
    auto typed = Fluent::CreateService<IBeta>(container, std::make_shared<Beta>());
    // With a type argument, that argument is recorded as the implementation type, even though the
    // instance is a Beta.
    typed->BindTo<IBeta>().Apply();
    EXPECT_NE(Extension::GetService<IBeta>(container), nullptr);
    EXPECT_THROW(container.AddService(Singleton<IBeta>({})), engine::InvalidOperationException);
    // Beta is still free and can be registered, whereas IBeta was refused as a duplicate just
    // above.
    container.AddService(Singleton<Beta>({}));

    // Untyped with only a factory has no implementation type.
    auto factoryOnly = Fluent::CreateService(container);
    factoryOnly->SetImplementationFactory(Ioc::ServiceFactory::Untyped(
        [](Ioc::IServiceProvider&) { return Ioc::AnyPtr(std::make_shared<Alpha>()); }));
    // Setting the factory is accepted; the error comes only from Apply(), when the implementation
    // type is needed. The factory is not run to find it out.
    EXPECT_THROW(factoryOnly->Apply(), engine::ArgumentNullException);
}

TEST(ServiceContainer, DisposedContainerRefusesWorkButCounts) {
    ServiceContainer container;
    container.Dispose();
    // Disposing twice is allowed, and the count can still be read afterwards.
    container.Dispose();
    EXPECT_EQ(container.Count(), 3);
    const std::vector<std::function<void()>> calls = {
        [&] { container.GetService(TypeOf<IAlpha>()); },
        [&] { container.AddService(Singleton<Alpha>({})); },
        [&] { container.RemoveService(Singleton<Alpha>({})); },
        [&] { container.CreateScope(); },
    };
    // Each of the four calls must throw on its own, so one that still works cannot be hidden by
    // another that fails.
    for (const auto& call : calls) {
        if (const auto error = TobbleTestSupport::Caught<engine::ObjectDisposedException>(
                [&] { call(); }, ::testing::Message() << "no error")) {
            // The error names the contract, not the concrete ServiceContainer class.
            EXPECT_EQ(error->ObjectName(), "IServiceContainer");
        }
    }
}

TEST(ServiceContainer, OtherModesAreNotSupported) {
    auto options = std::make_shared<Ioc::ServiceContainerOptions>();
    // The cast makes a mode value that the container must reject.
    options->SetMode(static_cast<Ioc::ServiceContainerMode>(1));
    // The mode is checked in the constructor, so no container with these options ever comes into
    // being.
    EXPECT_THROW_MESSAGE(ServiceContainer container(options), engine::NotSupportedException, "Mode");
}

}  // namespace
}  // namespace ContainerTests
