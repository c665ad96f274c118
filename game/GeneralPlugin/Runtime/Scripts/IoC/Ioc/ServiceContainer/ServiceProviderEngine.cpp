/*
 * Registers services and resolves requests for them. AddService turns a descriptor into an entity,
 * and RecordBindings files it by implementation type and under each contract it is bound to. A
 * request from GetService or from a scope goes through Resolve, which passes it to the call-site
 * resolver along with the scope that will hold the results; FindServiceEntities and GetCallSite
 * give out the entities and plans needed to serve it. The container lock guards both maps and the
 * disposed flag, while each entity's own lock guards the building of its plan.
 */
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ServiceProviderEngine.h"

#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/ConstantCallSite.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Ioc {

namespace {

// Adds one binding of `entity` to a contract's collection, or refuses it.
ServiceEntityCollection CheckedAppend(const ServiceEntityCollection& collection,
                                      const std::shared_ptr<ServiceEntity>& entity, Type contract,
                                      ServiceBindingOptions options) {
    // Exclusivity works in both directions. A contract with one plain binding accepts a second
    // plain one but refuses an exclusive one; a contract with an exclusive binding refuses both
    // kinds. An exclusive binding therefore has to come first and stays alone.
    if (HasFlag(collection.BindingOptions(), ServiceBindingOptions::Exclusive)) {
        throw engine::InvalidOperationException(engine::Format(
            "Unable to make a binding between a service of type '{0}' and a service abstraction of type "
            "'{1}' "
            "because the abstraction is already reserved by another service and marked as exclusive.",
            entity->ImplementationType().FullName(), contract.FullName()));
    }
    if (HasFlag(options, ServiceBindingOptions::Exclusive) && !collection.Empty()) {
        throw engine::InvalidOperationException(
            engine::Format("Unable to make an exclusive binding between a service of type '{0}' and a "
                           "service abstraction of "
                           "type '{1}' because the abstraction is already reserved by other services.",
                           entity->ImplementationType().FullName(), contract.FullName()));
    }
    return collection.Appended(entity, options);
}

}  // namespace

ServiceProviderEngine::ServiceProviderEngine(std::shared_ptr<ServiceContainerOptions> containerOptions)
    : callSiteFactory(*this),
      callSiteResolver(*this),
      options(std::move(containerOptions)),
      rootScope(std::make_unique<ServiceProviderEngineScope>(*this)) {
    // The container registers itself under its own interfaces, so a service can ask for them like
    // any other dependency.
    AddBuiltIn(TypeOf<IServiceProvider>());
    AddBuiltIn(TypeOf<IServiceContainer>());
    AddBuiltIn(TypeOf<IServiceScopeFactory>());
}

// Scopes release their objects before the registrations that made them go.
ServiceProviderEngine::~ServiceProviderEngine() {
    rootScope.reset();
}

void ServiceProviderEngine::AddBuiltIn(Type contract) {
    // The engine owns this plan through its maps, so the plan must point back without owning; a
    // counted reference would form a cycle and keep the engine alive forever.
    auto plan = std::make_shared<ConstantCallSite>(AnyPtr::Unowned(this));
    auto entity = std::make_shared<ServiceEntity>(
        ServiceLifetime::Singleton, std::vector<ServiceBinding>{{contract, ServiceBindingOptions::None}},
        contract, std::move(plan));
    std::lock_guard guard(lock);
    RecordBindings(entity);
}

int ServiceProviderEngine::Count() const {
    std::lock_guard guard(lock);
    // Counts implementation types, not bindings: a service bound to three contracts adds one. The
    // built-in entries are included.
    return static_cast<int>(implementations.size());
}

void ServiceProviderEngine::ThrowIfDisposed() const {
    std::lock_guard guard(lock);
    if (isDisposed) {
        throw engine::ObjectDisposedException("IServiceContainer");
    }
}

void ServiceProviderEngine::AddService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    auto entity = std::make_shared<ServiceEntity>(descriptor);
    std::lock_guard guard(lock);
    // The implementation type is the key of the registration, so it must be present and unique.
    // Both checks run before RecordBindings, under the same lock, so no other thread can add the
    // same type in between.
    if (!entity->ImplementationType()) {
        throw engine::ArgumentNullException("key");
    }
    if (implementations.contains(entity->ImplementationType())) {
        throw engine::InvalidOperationException(engine::Format(
            "Unable to add a new service of type '{0}'. The service container already contains a "
            "service with the same type.",
            entity->ImplementationType().FullName()));
    }
    RecordBindings(entity);
}

void ServiceProviderEngine::RecordBindings(const std::shared_ptr<ServiceEntity>& entity) {
    // Every binding is checked before anything is stored, so a refusal leaves the container as it was.
    std::vector<std::pair<Type, ServiceEntityCollection>> computed;
    computed.reserve(entity->Bindings().size());
    for (const ServiceBinding& binding : entity->Bindings()) {
        auto found = bindings.find(binding.Type());
        const ServiceEntityCollection current =
            found != bindings.end() ? found->second : ServiceEntityCollection();
        computed.emplace_back(binding.Type(),
                              CheckedAppend(current, entity, binding.Type(), binding.Options()));
    }
    for (auto& [contract, collection] : computed) {
        bindings.insert_or_assign(contract, std::move(collection));
    }
    implementations.emplace(entity->ImplementationType(), entity);
}

bool ServiceProviderEngine::RemoveService(const IServiceDescriptor& descriptor) {
    ThrowIfDisposed();
    std::lock_guard guard(lock);
    auto found = implementations.find(descriptor.ImplementationType());
    if (found == implementations.end() || !found->second->EqualsTo(descriptor)) {
        return false;
    }
    // This copy keeps the entity alive while its bindings are walked and its map entries are
    // dropped. Objects already cached in a scope are not touched by the removal.
    const std::shared_ptr<ServiceEntity> entity = found->second;
    for (const ServiceBinding& binding : entity->Bindings()) {
        auto collection = bindings.find(binding.Type());
        if (collection == bindings.end()) {
            continue;
        }
        ServiceEntityCollection remaining = collection->second.Without(entity.get());
        if (remaining.Empty()) {
            // An emptied entry is erased, not kept, so the next lookup of the contract goes
            // through the registrations again.
            bindings.erase(collection);
        } else {
            collection->second = std::move(remaining);
        }
    }
    implementations.erase(found);
    return true;
}

ServiceEntityCollection ServiceProviderEngine::FindServiceEntities(Type contract) {
    std::lock_guard guard(lock);
    auto found = bindings.find(contract);
    if (found != bindings.end()) {
        return found->second;
    }
    // Reached when the contract has no entry yet. The result is stored even if it is empty, so
    // later lookups stop at the map. A service added afterwards is still seen, because
    // RecordBindings replaces the stored collection with one that includes it.
    ServiceEntityCollection assembled;
    for (const auto& [type, entity] : implementations) {
        if (entity->ContainsServiceAbstraction(contract)) {
            assembled =
                CheckedAppend(assembled, entity, contract, entity->GetServiceAbstraction(contract).Options());
        }
    }
    bindings.emplace(contract, assembled);
    return assembled;
}

const ICallSite& ServiceProviderEngine::GetCallSite(ServiceEntity& entity, CallSiteChain* chain) {
    // A plan that exists is returned without locking. The second check, under the entity's lock,
    // is needed because another thread may have built the plan while this one waited. If building
    // throws, nothing is stored and the next call tries again. The returned reference points into
    // the entity, so the entity must outlive its use.
    if (const ICallSite* plan = entity.CallSite()) {
        return *plan;
    }
    std::lock_guard guard(entity.Lock());
    if (const ICallSite* plan = entity.CallSite()) {
        return *plan;
    }
    entity.SetCallSite(callSiteFactory.CreateCallSite(entity, chain));
    return *entity.CallSite();
}

// Every resolution, through the container or any of its scopes, is refused once the container is
// disposed: a child scope would otherwise build a second singleton that nobody ever disposes.
AnyPtr ServiceProviderEngine::Resolve(Type serviceType, ServiceProviderEngineScope& scope) {
    ThrowIfDisposed();
    return callSiteResolver.Resolve(serviceType, scope);
}

AnyPtr ServiceProviderEngine::GetService(Type serviceType) {
    // Resolves in the root scope, so whatever gets cached there lives until the container itself
    // is disposed.
    return Resolve(serviceType, *rootScope);
}

std::shared_ptr<IServiceScope> ServiceProviderEngine::CreateScope() {
    ThrowIfDisposed();
    // shared_from_this needs the engine to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    return std::make_shared<ServiceProviderEngineScope>(shared_from_this());
}

void ServiceProviderEngine::Dispose() {
    {
        // The flag is set first, so a service that tries to resolve something while being disposed
        // is refused. The lock is released before the root scope is disposed: a resolution can
        // hold the scope's lock and then want this one, and taking them in the opposite order
        // could deadlock. Child scopes are not disposed here; that is up to their owners.
        std::lock_guard guard(lock);
        isDisposed = true;
    }
    rootScope->Dispose();
}

}  // namespace Modules::General::Ioc
