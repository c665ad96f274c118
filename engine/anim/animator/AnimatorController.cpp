/*
 * Builds and searches the in-memory controller: layers, states and parameters are appended in call
 * order, and lookups scan that order from the front.
 */
#include "engine/anim/animator/AnimatorController.h"

#include <algorithm>

namespace engine {

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName,
                                                 std::shared_ptr<AnimationClip> motion) {
    // Growing the vector can move its elements, so a reference returned by an earlier AddState
    // call on this layer must not be used after this one.
    states.push_back(AnimatorState{std::move(stateName), std::move(motion), 1.0f, {}});
    return states.back();
}

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
    for (AnimatorState& state : states) {
        // With duplicate names the first state added wins.
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer layer;
    layer.name = std::move(name);
    _layers.push_back(std::move(layer));
    return _layers.back();
}

void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    _parameters.push_back(std::move(parameter));
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorControllerLayer& layer : _layers) {
        for (const AnimatorState& state : layer.states) {
            // Compares pointers, not names or contents, so two separate clips with equal data are
            // both listed.
            if (state.motion && std::find(clips.begin(), clips.end(), state.motion) == clips.end()) {
                clips.push_back(state.motion);
            }
        }
    }
    return clips;
}

}  // namespace engine
