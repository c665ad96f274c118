#pragma once

#include <string_view>

namespace engine {

// What a layer of an Animator is playing: the state's hashes, its time normalised by the clip's
// length (1 = one pass; it keeps growing while a looped state plays), the length and speed.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // True for the state's own name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
};

}  // namespace engine
