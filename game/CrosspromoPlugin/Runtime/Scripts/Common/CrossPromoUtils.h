#pragma once

#include <string>

namespace Modules::CrossPromo {

// Asks the Android host class "com.vornakel.crosspromo.CrossPromoUtils" whether an app is installed.
class CrossPromoUtils {
public:
    static constexpr const char* ClassName = "com.vornakel.crosspromo.CrossPromoUtils";

    // Throws std::invalid_argument for an empty identifier; Java failures reach the caller.
    static bool IsApplicationInstalled(const std::string& identifier);
};

}  // namespace Modules::CrossPromo
