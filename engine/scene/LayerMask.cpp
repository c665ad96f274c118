/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and mask
 * bits. An empty string in the table marks an unnamed layer.
 */
#include "engine/scene/LayerMask.h"

#include <array>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

std::array<std::string, 32> BuiltInNames() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// The table is built on first use, so calls made during static initialisation find it ready.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, 3 in the built-in
    // table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    // When two layers share a name, the lowest index wins.
    for (int layer = 0; layer < 32; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Names()[static_cast<std::size_t>(layer)] : none;
}

// "Water" and "UI" give bits 4 and 5, so the mask is 16 + 32 = 48.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            bits |= 1u << layer;
        }
    }
    return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeException("layer");
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltInNames();
}

}  // namespace engine
