#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType : std::uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : std::uint8_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

// One test of a transition: a bool or trigger that is set (If) or clear (IfNot), or a number
// compared with the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter{};
    float threshold = 0.0f;
};

// A move to another state of the layer, taken when every condition holds (triggers it tests are
// then consumed) and, with hasExitTime, once the state's normalised time reaches exitTime. A
// transition without conditions needs an exit time. Transitions switch at once (no cross-fade).
struct AnimatorStateTransition {
    std::string destinationState{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Any-state transitions only: may re-enter the state already playing.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions{};
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    // Entered when the animator starts; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    float defaultWeight = 1.0f;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> motion = nullptr);
    AnimatorState* FindState(std::string_view stateName);
};

// A state machine asset for Animator: parameters and layers of named states, each state playing
// one clip. Shared by every animator that uses it; built by content code or tests.
class AnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }
    AnimatorControllerLayer& AddLayer(std::string name);
    std::vector<AnimatorControllerLayer>& Layers() noexcept { return _layers; }
    const std::vector<AnimatorControllerLayer>& Layers() const noexcept { return _layers; }
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    const std::vector<AnimatorControllerParameter>& Parameters() const noexcept { return _parameters; }
    std::vector<AnimatorControllerParameter>& Parameters() noexcept { return _parameters; }

    // Every clip the states play, each once, in layer and state order.
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;

    // Reads the JSON form (see docs/anim.md); errors are ContentException naming the file and key.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& text, const std::string& file);
    // Makes Resources::Load<AnimatorController>(path) read "<path>.json" under the resources folder.
    static void RegisterLoader();

private:
    std::string _name;
    std::vector<AnimatorControllerLayer> _layers;
    std::vector<AnimatorControllerParameter> _parameters;
};

}  // namespace engine
