/*
 * Provides contracts, implementations and constructor shapes with which a container's choices can
 * be observed from outside. A class states what it can be built from in its Constructors list,
 * where each Ctor entry mirrors the parameters of one real constructor. Members that keep the
 * injected pointers show afterwards what was passed in. The type registrations at the end supply
 * the names that appear in error messages.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorInfo.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IDisposable.h"

// Small service classes shared by the container suites.
namespace ContainerTests {

namespace Ioc = Modules::General::Ioc;

struct IAlpha {
    virtual ~IAlpha() = default;
};
struct IBeta {
    virtual ~IBeta() = default;
};
struct Alpha : IAlpha {};
struct OtherAlpha : IAlpha {};
struct Beta : IBeta {};

// Records the order in which disposable services are disposed.
struct DisposeLog {
    std::vector<std::string> disposed;
};

// Implements a contract and IDisposable together, so it can be resolved as IAlpha and still be
// disposed.
struct Tracked : IAlpha, Ioc::IDisposable {
    explicit Tracked(std::string trackedName = {}) : name(std::move(trackedName)) {}
    // Every call adds an entry, so a double disposal shows up as a repeated name. Without a log
    // the call does nothing.
    void Dispose() override {
        if (log != nullptr) {
            log->disposed.push_back(name);
        }
    }
    std::string name;
    // Null until a test assigns it. Shared ownership lets several objects write to one log, which
    // can outlive them all.
    std::shared_ptr<DisposeLog> log;
};

// Constructors (IAlpha) and (IAlpha, IBeta): which one runs shows in the members.
struct TwoWays {
    using Constructors = Ioc::ConstructorList<TwoWays, Ioc::Ctor<IAlpha>, Ioc::Ctor<IAlpha, IBeta>>;
    explicit TwoWays(std::shared_ptr<IAlpha> a) : alpha(std::move(a)) {}
    TwoWays(std::shared_ptr<IAlpha> a, std::shared_ptr<IBeta> b) : alpha(std::move(a)), beta(std::move(b)) {}
    std::shared_ptr<IAlpha> alpha;
    // Stays null when the one-argument constructor ran, which is how the two are told apart.
    std::shared_ptr<IBeta> beta;
};

// Constructors (IAlpha) and (IBeta): ambiguous when both are registered.
struct EitherWay {
    using Constructors = Ioc::ConstructorList<EitherWay, Ioc::Ctor<IAlpha>, Ioc::Ctor<IBeta>>;
    explicit EitherWay(std::shared_ptr<IAlpha>) {}
    explicit EitherWay(std::shared_ptr<IBeta>) {}
};

// Has a single constructor and so no alternative when IBeta cannot be supplied.
struct NeedsBeta {
    using Constructors = Ioc::ConstructorList<NeedsBeta, Ioc::Ctor<IBeta>>;
    explicit NeedsBeta(std::shared_ptr<IBeta> b) : beta(std::move(b)) {}
    std::shared_ptr<IBeta> beta;
};

// Declares no Constructors list, and its only constructor wants an int rather than a service.
struct NoPublicConstructor {
    explicit NoPublicConstructor(int) {}
};

// Asks for the list of IAlpha services as one dependency instead of a single IAlpha.
struct AllAlphas {
    using Constructors = Ioc::ConstructorList<AllAlphas, Ioc::Ctor<Ioc::ServiceList<IAlpha>>>;
    explicit AllAlphas(std::shared_ptr<Ioc::ServiceList<IAlpha>> all) : alphas(std::move(all)) {}
    std::shared_ptr<Ioc::ServiceList<IAlpha>> alphas;
};

// A depends on B, B on A.
struct CycleB;
struct CycleA {
    using Constructors = Ioc::ConstructorList<CycleA, Ioc::Ctor<CycleB>>;
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
    using Constructors = Ioc::ConstructorList<CycleB, Ioc::Ctor<CycleA>>;
    explicit CycleB(std::shared_ptr<CycleA>) {}
};

}  // namespace ContainerTests

// The two strings join into the name used in messages: "Tests" and "IAlpha" read as
// 'Tests.IAlpha'. Renaming a type here breaks the message checks.
ENGINE_REGISTER_TYPE(ContainerTests::IAlpha, "Tests", "IAlpha");
ENGINE_REGISTER_TYPE(ContainerTests::IBeta, "Tests", "IBeta");
ENGINE_REGISTER_TYPE(ContainerTests::Alpha, "Tests", "Alpha");
ENGINE_REGISTER_TYPE(ContainerTests::OtherAlpha, "Tests", "OtherAlpha");
ENGINE_REGISTER_TYPE(ContainerTests::Beta, "Tests", "Beta");
ENGINE_REGISTER_TYPE(ContainerTests::Tracked, "Tests", "Tracked");
ENGINE_REGISTER_TYPE(ContainerTests::TwoWays, "Tests", "TwoWays");
ENGINE_REGISTER_TYPE(ContainerTests::EitherWay, "Tests", "EitherWay");
ENGINE_REGISTER_TYPE(ContainerTests::NeedsBeta, "Tests", "NeedsBeta");
ENGINE_REGISTER_TYPE(ContainerTests::NoPublicConstructor, "Tests", "NoPublicConstructor");
ENGINE_REGISTER_TYPE(ContainerTests::CycleA, "Tests", "CycleA");
ENGINE_REGISTER_TYPE(ContainerTests::CycleB, "Tests", "CycleB");
