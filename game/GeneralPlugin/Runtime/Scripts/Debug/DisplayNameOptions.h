#pragma once

namespace Modules::General {

// How TypeNameHelper spells a type.
struct DisplayNameOptions {
    bool FullName = true;
    bool IncludeGenericParameterNames = false;
};

}  // namespace Modules::General
