#pragma once

#include <string>

namespace Modules::General::Abstraction {

// The installation's identity handed to every analytics service.
struct InstallData {
    std::string uid;
    std::string date;
};

}  // namespace Modules::General::Abstraction
