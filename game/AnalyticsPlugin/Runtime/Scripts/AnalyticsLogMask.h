#pragma once

#include <string>

namespace Modules::Analytics {

// How identifiers, tokens and ids appear in log lines: never their value, only whether one is there.
class AnalyticsLogMask {
public:
    static std::string Mask(const std::string& value) {
        return value.empty() ? std::string("<empty>")
                             : "<hidden, " + std::to_string(value.size()) + " chars>";
    }
};

}  // namespace Modules::Analytics
