#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers as bits, plus the layer-name table. Layer names come from content
// (SetLayerName); the built-in ones are "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4 and "UI" 5.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}    // NOLINT(google-explicit-constructor)
    constexpr operator std::uint32_t() const { return value; }  // NOLINT(google-explicit-constructor)

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0;
    }

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static const std::string& LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Out-of-range layers raise ArgumentOutOfRangeException.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names.
    static void ResetLayerNames();
};

}  // namespace engine
