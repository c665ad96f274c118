#pragma once

#include <string>

#include "engine/base/Json.h"

namespace AbTest {

// Helpers the A/B service and its manifest client share.
class AbTestServiceUtils {
public:
    // Every character other than an ASCII letter, a digit, "_" or "-" becomes "_".
    static std::string FormatProjectName(const std::string& name);
    // True when the name equals its formatted form, ignoring letter case.
    static bool IsValidProjectName(const std::string& name);
    // The member of a JSON object whose name matches ignoring ASCII letter case: the exact name
    // first, else the first match in member order; nullptr when there is none or json is no object.
    static const engine::Json* FindMember(const engine::Json& json, const std::string& name);
    static bool EqualsIgnoreCase(const std::string& a, const std::string& b);
};

}  // namespace AbTest
