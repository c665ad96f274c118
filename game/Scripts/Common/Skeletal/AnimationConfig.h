#pragma once

#include <string>
#include <vector>

namespace Common::Skeletal {

// One layer of a compound animation: played on the track of its position in the list.
struct AnimationConfig {
    std::string animationName;
    bool isLoop = false;
    float delay = 0.0f;
    float timeScale = 1.0f;
};

// A named compound animation: parallel layers that start together, each after its own delay.
struct ComplexAnimationConfig {
    std::string id;
    std::vector<AnimationConfig> animations;
};

}  // namespace Common::Skeletal
