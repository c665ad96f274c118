#pragma once

#include <cstdint>

#include "engine/scene/LayerMask.h"

namespace Utils::Common::Extensions {

// The layer tests of the collision filters of weapons, the character, destroyers and damage areas.
class LayerMaskExtensions {
public:
    // Whether the layer's bit is set in the mask; the layer number is taken modulo 32.
    static bool Compare(std::int32_t mask, int layer) {
        const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
        return (static_cast<std::uint32_t>(mask) & bit) == bit;
    }
    static bool Compare(const engine::LayerMask& mask, int layer) {
        return Compare(static_cast<std::int32_t>(mask.value), layer);
    }
};

}  // namespace Utils::Common::Extensions
