#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/NumberText.h"

namespace Utils {

// The text form of a dictionary or state key in log lines: the key's own ToString (found by
// argument-dependent lookup, which is how enumerations give their names), a string as it is, a number
// in invariant digits, and an enumeration without names as its number.
template <class T>
std::string KeyText(const T& key) {
    if constexpr (requires {
                      { ToString(key) } -> std::convertible_to<std::string>;
                  }) {
        return std::string(ToString(key));
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const T&, std::uint32_t>) {
        return std::to_string(static_cast<std::uint32_t>(key));
    } else {
        static_assert(std::is_arithmetic_v<T>,
                      "give the key type a ToString found by argument-dependent lookup");
        return engine::NumberText::Format(key);
    }
}

}  // namespace Utils
