/*
 * Hashes a name's bytes into a 32-bit id, leaving an empty name at 0.
 */
#include "engine/anim/timeline/PropertyName.h"

namespace engine {

PropertyName::PropertyName(std::string_view name) {
    if (name.empty()) {
        return;
    }
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Zero means empty, so that hash becomes 1.
    id = static_cast<std::int32_t>(hash == 0 ? 1u : hash);
}

}  // namespace engine
