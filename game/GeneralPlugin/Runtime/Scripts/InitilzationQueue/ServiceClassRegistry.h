#pragma once

#include <string>
#include <string_view>

#include "game/GeneralPlugin/Runtime/Scripts/InitilzationQueue/ServiceClass.h"

namespace Modules::General {

// The closed set of service classes the initialization queue configuration may name, each under
// its fully qualified name "<Namespace>.<Class>, <module>" (the form the configuration's editing
// operations write). Each module registers its classes once at start-up, on the main thread.
class ServiceClassRegistry {
public:
    template <class T>
    static void Register(std::string_view module) {
        Add(ServiceClass::Of<T>(), module);
    }

    // The class registered under the name, or nullptr.
    static const ServiceClass* Find(std::string_view fullyQualifiedName);
    // The registered name of the type; its namespace-qualified name when it is not registered.
    static std::string FullyQualifiedName(Ioc::Type type);

    // Forgets every registration (tests).
    static void Clear();

private:
    static void Add(const ServiceClass& serviceClass, std::string_view module);
};

}  // namespace Modules::General
