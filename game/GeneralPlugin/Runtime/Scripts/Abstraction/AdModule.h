/*
 * Defines the ad formats as single bits together with the operators that an enum class lacks, so
 * several formats fit in one value.
 */
#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Ad formats; a set of them combines as flags.
enum class AdModule { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };

constexpr AdModule operator|(AdModule a, AdModule b) noexcept {
    return static_cast<AdModule>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdModule operator&(AdModule a, AdModule b) noexcept {
    return static_cast<AdModule>(static_cast<int>(a) & static_cast<int>(b));
}
// True only if every bit of flag is set. RewardedVideo | Banner is 5, so Banner (4) passes and
// Interstitial (2) fails. None is excluded because (value & 0) == 0 would otherwise match any
// value.
constexpr bool HasFlag(AdModule value, AdModule flag) noexcept {
    return (value & flag) == flag && flag != AdModule::None;
}

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::AdModule, "Modules.General.Abstraction", "AdModule");
