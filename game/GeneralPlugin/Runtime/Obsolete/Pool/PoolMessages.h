#pragma once

#include <string>
#include <string_view>

namespace Modules::General::Obsolete {

// The missing-template report shared by a pool and the manager's start-up check.
inline std::string MissingTemplateMessage(std::string_view poolName) {
    return "Template is missing in the pool " + std::string(poolName);
}

}  // namespace Modules::General::Obsolete
