/*
 * Defines a bit mask of store targets with the helpers to combine and test it, and registers the
 * enum with the engine's type system.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General {

// The store targets a start-up service runs on (flags).
enum class SupportedPlarforms : int {
    None = 0,
    iOS = 1,
    Google = 2,
    Huawei = 4,
    Amazon = 8,
    WebGl = 16,
    // 1 + 2 + 4 + 8 + 16 = 31, so a new target must have its bit added here too.
    All = 31
};

constexpr SupportedPlarforms operator|(SupportedPlarforms a, SupportedPlarforms b) noexcept {
    return static_cast<SupportedPlarforms>(static_cast<int>(a) | static_cast<int>(b));
}
// True only when all bits of the flag are set: for iOS | Google (3) and Huawei (4), 3 & 4 is 0, so
// false. A flag of None gives true for any value.
constexpr bool HasFlag(SupportedPlarforms value, SupportedPlarforms flag) noexcept {
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace Modules::General

ENGINE_REGISTER_TYPE(Modules::General::SupportedPlarforms, "Modules.General", "SupportedPlarforms");
