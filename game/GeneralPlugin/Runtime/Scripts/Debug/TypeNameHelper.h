#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/DisplayNameOptions.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

namespace Modules::General {

// Readable type names as the service container's messages print them: namespace-qualified with
// dots, nested types after "+", generic arguments in angle brackets, arrays as "[]" and "[,]", the
// language's built-in types by their short names.
class TypeNameHelper {
public:
    // The built-in types that have a C++ counterpart, with their short names.
    static const std::unordered_map<std::type_index, std::string>& BuiltInTypeNames();

    // Nothing for an empty object, else the name of the object's run-time class.
    static std::optional<std::string> GetTypeDisplayName(const Ioc::AnyPtr& object, bool fullName = true);
    static std::string GetTypeDisplayName(const engine::Type& type, bool fullName = true,
                                          bool includeGenericParameterNames = false);
    static std::string GetTypeDisplayName(const engine::Type& type, DisplayNameOptions options);
};

}  // namespace Modules::General
