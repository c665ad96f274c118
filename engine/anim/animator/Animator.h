#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/animator/AnimatorStateInfo.h"
#include "engine/scene/ComponentT.h"

namespace engine {

// Plays an AnimatorController on its game object: one current state per layer, advanced in the
// animation phase of every frame, its clip sampled onto the object and its descendants, its
// animation events sent to the object's components (AnimationEventMethods), and transitions taken
// on bool, trigger and number parameters or exit times. Play jumps to a state at once. Disabling it
// freezes it; enabling it again starts every layer over from its default state.
class Animator : public ComponentT<Animator> {
public:
    enum class UpdateMode : std::uint8_t { Normal, UnscaledTime };
    static constexpr float ContinueTime = -std::numeric_limits<float>::infinity();

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const noexcept {
        return _controller;
    }
    // Starts every layer in its default state; parameters take their defaults.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Jumps to the state (its name, or "Layer.State") on `layer`, or on the first layer that has it
    // when layer is -1, at normalizedTime (ContinueTime: keep the time when the state is already
    // playing, else start it). An unknown state is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = ContinueTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = ContinueTime);
    bool HasState(int layer, int stateHash) const;

    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;

    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    UpdateMode GetUpdateMode() const noexcept { return _updateMode; }
    void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }
    bool FireEvents() const noexcept { return _fireEvents; }
    void SetFireEvents(bool fire) { _fireEvents = fire; }

    // Advances by deltaTime seconds now (the frame does it by itself; tests and tools may too).
    void Advance(float deltaTime);
    // Starts every layer over in its default state.
    void Rebind();

    // The animator's name hash of a state or parameter name.
    static int StringToHash(std::string_view name);
    static void UpdateAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRuntime {
        int state = -1;
        float time = 0.0f;
        bool fresh = true;
        std::vector<int> shortHashes;
        std::vector<int> fullHashes;
    };
    struct ParameterValue {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
        float number = 0.0f;  // float, int and bool (0 or 1) values
    };

    void BuildRuntime();
    void Enter(int layer, int state, float time);
    ParameterValue* FindParameter(int hash);
    const ParameterValue* FindParameter(int hash) const;
    void SetParameter(int hash, AnimatorControllerParameterType type, float value,
                      std::string_view name = {});
    float GetParameter(int hash, AnimatorControllerParameterType type) const;
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);
    bool TryTransitions(int layer, float normalizedBefore, float normalizedAfter);
    void FireClipEvents(const AnimationClip& clip, float before, float after, bool inclusive, int layer);
    float ClipTime(int layer) const;

    std::shared_ptr<AnimatorController> _controller;
    float _speed = 1.0f;
    UpdateMode _updateMode = UpdateMode::Normal;
    bool _fireEvents = true;
    std::vector<LayerRuntime> _layers;
    std::vector<ParameterValue> _parameters;
    std::vector<std::string> _warned;
};

}  // namespace engine
