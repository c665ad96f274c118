/*
 * Turns a registration into a plan for producing its service. An instance becomes a constant;
 * otherwise a factory or a constructor plan is built and wrapped according to the lifetime. For
 * constructors, the parameters are checked against the owner's registrations, and each
 * dependency's plan is requested from the owner with the same chain. That chain has to travel
 * through every nested request, since it is what reveals circular dependencies.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/CallSiteFactory.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ActivatorCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstantCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstructorCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/FactoryCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngine.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/SingletonCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TransientCallSite.h"

namespace Modules::General::Ioc {

std::shared_ptr<const ICallSite> CallSiteFactory::CreateCallSite(const ServiceEntity& entity,
                                                                 CallSiteChain* chain) {
    if (entity.ImplementationInstance()) {
        // An instance is handed out as it is, whatever the lifetime says.
        return std::make_shared<ConstantCallSite>(entity.ImplementationInstance());
    }
    std::shared_ptr<const ICallSite> producing;
    if (entity.ImplementationFactory()) {
        producing = std::make_shared<FactoryCallSite>(entity.ImplementationFactory());
    } else if (entity.ImplementationType()) {
        producing = CreateConstructorCallSite(entity.ImplementationType(), chain);
    } else {
        throw engine::InvalidOperationException("Invalid service descriptor.");
    }
    // Comes from the implementation type even when a factory produces the object, so singleton or
    // scoped registrations of one implementation type carry the same key.
    const Type cacheKey = entity.ImplementationType();
    switch (entity.Lifetime()) {
        case ServiceLifetime::Singleton:
            return std::make_shared<SingletonCallSite>(std::move(producing), cacheKey);
        case ServiceLifetime::Scoped:
            return std::make_shared<ScopedCallSite>(std::move(producing), cacheKey);
        case ServiceLifetime::Transient:
            return std::make_shared<TransientCallSite>(std::move(producing));
    }
    // Reached only when the lifetime holds a value outside the enumeration.
    throw engine::ArgumentOutOfRangeException("descriptorLifetime");
}

std::shared_ptr<const ICallSite> CallSiteFactory::CreateConstructorCallSite(Type implementationType,
                                                                            CallSiteChain* chain) {
    const auto declared = implementationType.Constructors();
    // A lone parameterless constructor has no dependencies, so it cannot be part of a cycle and
    // needs no chain entry.
    if (declared.size() == 1 && declared.front().ParameterCount() == 0) {
        return std::make_shared<ActivatorCallSite>(implementationType);
    }
    if (declared.empty()) {
        throw engine::InvalidOperationException(
            engine::Format("A suitable constructor for type '{0}' could not be located. Ensure the type is "
                           "concrete and services "
                           "are registered for all parameters of a public constructor.",
                           implementationType.FullName()));
    }
    std::vector<const ConstructorInfo*> candidates;
    candidates.reserve(declared.size());
    for (const auto& constructor : declared) {
        candidates.push_back(&constructor);
    }
    // Longest parameter list first, with declaration order kept among equals: counts 1, 3, 1
    // become 3, 1, 1. The first usable candidate is therefore the one with the most parameters.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto* a, const auto* b) { return a->ParameterCount() > b->ParameterCount(); });

    CallSiteChain ownChain;
    // A null chain means that this type starts a resolution, so it gets a chain of its own.
    CallSiteChain& activeChain = chain != nullptr ? *chain : ownChain;
    // Must come before the parameters are examined, so that a dependency leading back to this type
    // finds it in the chain and throws.
    activeChain.Add(implementationType);

    const bool injectDefaults = owner.Options().AllowToInjectDefaults();
    const ConstructorInfo* chosen = nullptr;
    std::unordered_set<Type> chosenTypes;
    for (const ConstructorInfo* candidate : candidates) {
        bool rejected = false;
        for (Type parameter : candidate->GetParameters()) {
            // The dependency is tried before the option is consulted, so its plan is requested
            // even when defaults are allowed. With defaults allowed no candidate is rejected, and
            // the longest one is chosen.
            if (!TryBuildDependency(parameter, activeChain) && !injectDefaults) {
                rejected = true;
                break;
            }
        }
        if (rejected) {
            continue;
        }
        if (chosen == nullptr) {
            chosen = candidate;
            chosenTypes.insert(candidate->GetParameters().begin(), candidate->GetParameters().end());
            continue;
        }
        // The loop goes on after a choice to detect ambiguity: a later usable candidate may only
        // take types the chosen one also takes. With (A, B) chosen, a usable (A) is ignored, while
        // a usable (C) throws.
        for (Type parameter : candidate->GetParameters()) {
            if (!chosenTypes.contains(parameter)) {
                throw engine::InvalidOperationException(
                    engine::Format("Unable to activate type '{0}'. The following constructors are ambiguous:",
                                   implementationType.FullName()) +
                    "\n" + chosen->ToString() + "\n" + candidate->ToString());
            }
        }
    }
    if (chosen == nullptr) {
        throw engine::InvalidOperationException(engine::Format(
            "No constructor for type '{0}' can be instantiated using services from the service container and "
            "default values.",
            implementationType.FullName()));
    }
    // Taken off once its dependencies are done, so the type may recur in a sibling branch: if A
    // needs B and C and both need D, that is no cycle.
    activeChain.Remove(implementationType);
    return std::make_shared<ConstructorCallSite>(*chosen);
}

// Tells whether a parameter can be supplied, and drops the plans it requests. An exception from
// such a request is not turned into false but ends the whole resolution.
bool CallSiteFactory::TryBuildDependency(Type serviceType, CallSiteChain& chain) {
    const ServiceEntityCollection exact = owner.FindServiceEntities(serviceType);
    if (!exact.Empty()) {
        // When several registrations exist for the type, the last one decides.
        owner.GetCallSite(*exact.Last(), &chain);
        return true;
    }
    // Tried only when the list type itself is not registered, so an explicit registration of a
    // list wins over gathering its elements.
    const Type element = serviceType.ListElementType();
    if (!element) {
        return false;
    }
    const ServiceEntityCollection all = owner.FindServiceEntities(element);
    // A list without any registered element counts as unavailable, not as an empty list.
    if (all.Empty()) {
        return false;
    }
    // A list draws on every registration of the element type, so each is checked, not just the
    // last.
    for (int i = 0; i < all.Count(); ++i) {
        owner.GetCallSite(*all.Item(i), &chain);
    }
    return true;
}

}  // namespace Modules::General::Ioc
