/*
 * Keeps two process-wide maps in step, one from a registered name to its ServiceClass and one from
 * a type back to that name. Registration goes through Add, which fills both; each lookup reads
 * one. The maps hold plain pointers to the static descriptors made by ServiceClass::Of, so
 * clearing the registry destroys no descriptor.
 */
#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClassRegistry.h"

#include <map>
#include <unordered_map>

#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General {

namespace {

struct Registry {
    // The transparent std::less<> lets Find search with a string_view without building a
    // std::string.
    std::map<std::string, const ServiceClass*, std::less<>> byName;
    std::unordered_map<Ioc::Type, std::string> nameOf;
};

// Built on first call, so it is ready even for a caller that runs during static initialization.
Registry& Entries() {
    static Registry registry;
    return registry;
}

}  // namespace

void ServiceClassRegistry::Add(const ServiceClass& serviceClass, std::string_view module) {
    std::string name = serviceClass.Type().FullName() + ", " + std::string(module);
    Registry& registry = Entries();
    // The name is copied here because the next line moves it away. A repeated name is overwritten;
    // a type registered again under a second module is found by both names, but nameOf keeps the
    // later one.
    registry.byName[name] = &serviceClass;
    registry.nameOf[serviceClass.Type()] = std::move(name);
}

const ServiceClass* ServiceClassRegistry::Find(std::string_view fullyQualifiedName) {
    const Registry& registry = Entries();
    const auto found = registry.byName.find(fullyQualifiedName);
    return found != registry.byName.end() ? found->second : nullptr;
}

std::string ServiceClassRegistry::FullyQualifiedName(Ioc::Type type) {
    const Registry& registry = Entries();
    const auto found = registry.nameOf.find(type);
    return found != registry.nameOf.end() ? found->second : type.FullName();
}

void ServiceClassRegistry::Clear() {
    Entries() = Registry();
}

}  // namespace Modules::General

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::ServiceClassRegistry::Clear);

}  // namespace
