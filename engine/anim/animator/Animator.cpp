/*
 * Runs an AnimatorController on a game object as one state machine per layer. BuildRuntime turns
 * the controller's parameters and states into hashed runtime data, and Rebind enters the default
 * states. Each frame UpdateAll calls Advance on the enabled animators, which moves every weighted
 * layer's time on, fires clip events, tries transitions and then samples the shown clip.
 * Parameters are shared by all layers, and the setters only store values that the next Advance
 * reads. Event handlers may call back into the animator, so Advance checks its state again after
 * firing.
 */
#include "engine/anim/animator/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "engine/anim/AnimationPhase.h"
#include "engine/anim/animator/AnimationEventMethods.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

// The enabled animators, in the order they were enabled. OnEnable adds to it; OnDisable and the
// destructor remove.
std::vector<Animator*>& Active() {
    static std::vector<Animator*> animators;
    return animators;
}

// Limits how many loops beyond the first one update searches for events, so a huge time step on a
// very short clip can't stall the frame.
constexpr int MaxPassesPerUpdate = 16;

// Builds the byte-wise table for the reflected CRC-32, processing the lowest bit first.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

}  // namespace

// Computes the standard CRC-32 of the name's bytes, so hashes are case-sensitive and stable
// between runs. The cast to int means that about half of them are negative, so a negative id is
// not an error value.
int Animator::StringToHash(std::string_view name) {
    static const auto table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : name) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Accepts both the bare name and the layer-qualified one: state "Run" in layer "Base" answers to
// "Run" and "Base.Run".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() {
    AnimationPhase::Install();
}

// Copies the settings but not the playback: the copy starts in its default states with default
// parameter values. The controller itself is shared with the original.
Animator::Animator(const Animator& other)
    : ComponentT(other),
      _controller(other._controller),
      _speed(other._speed),
      _updateMode(other._updateMode),
      _fireEvents(other._fireEvents) {
    BuildRuntime();
}

// Leaves no dangling pointer in the list. If OnDisable has already removed this animator, the
// erase does nothing.
Animator::~Animator() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

// Restarts everything, even when the same controller is set again. A null controller leaves no
// layers and no parameters.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    BuildRuntime();
}

// Rebuilds the hashed copies from the controller. Layer and state indices here match those in the
// controller, and the other methods index both sides with the same numbers, so the controller's
// layers and states must not be added, removed or reordered without building again.
void Animator::BuildRuntime() {
    _layers.clear();
    _parameters.clear();
    if (!_controller) {
        return;
    }
    for (const AnimatorControllerParameter& parameter : _controller->Parameters()) {
        ParameterValue value;
        value.hash = StringToHash(parameter.name);
        value.type = parameter.type;
        switch (parameter.type) {
            case AnimatorControllerParameterType::Float:
                value.number = parameter.defaultFloat;
                break;
            case AnimatorControllerParameterType::Int:
                value.number = static_cast<float>(parameter.defaultInt);
                break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:
                // Every type is stored as a float, with bools and triggers as 1 or 0, so that
                // conditions can compare them all in one way.
                value.number = parameter.defaultBool ? 1.0f : 0.0f;
                break;
        }
        _parameters.push_back(value);
    }
    for (const AnimatorControllerLayer& layer : _controller->Layers()) {
        LayerRuntime runtime;
        for (const AnimatorState& state : layer.states) {
            runtime.shortHashes.push_back(StringToHash(state.name));
            runtime.fullHashes.push_back(StringToHash(layer.name + "." + state.name));
        }
        _layers.push_back(std::move(runtime));
    }
    Rebind();
}

// Puts every layer back to the start of its default state. Parameters keep their values.
void Animator::Rebind() {
    if (!_controller) {
        return;
    }
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        AnimatorControllerLayer& layer = _controller->Layers()[i];
        // Falls back to the first state when no name matches the default, and to -1 when the layer
        // has no states. Code that indexes by state must rule out -1 first.
        int state = layer.states.empty() ? -1 : 0;
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            if (layer.states[s].name == layer.defaultState) {
                state = static_cast<int>(s);
            }
        }
        Enter(static_cast<int>(i), state, 0.0f);
    }
}

// Switches a layer to a state at a time in seconds, at once and without blending. The old state's
// time is dropped.
void Animator::Enter(int layer, int state, float time) {
    LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
    runtime.state = state;
    runtime.time = time;
    runtime.fresh = true;
}

// --- Play ----------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!_controller) {
        Log::Warning("Animator is not playing an AnimatorController", Name());
        return;
    }
    // A negative layer searches them all, and the first match in layer order ends the search, so a
    // name used in two layers plays only in the lower one.
    for (int l = 0; l < static_cast<int>(_layers.size()); ++l) {
        if (layer >= 0 && l != layer) {
            continue;
        }
        const LayerRuntime& runtime = _layers[static_cast<std::size_t>(l)];
        for (int s = 0; s < static_cast<int>(runtime.shortHashes.size()); ++s) {
            if (runtime.shortHashes[static_cast<std::size_t>(s)] != stateNameHash &&
                runtime.fullHashes[static_cast<std::size_t>(s)] != stateNameHash) {
                continue;
            }
            // ContinueTime leaves a state that is already playing untouched; any other state
            // starts from 0.
            if (normalizedTime == ContinueTime) {
                if (runtime.state != s) {
                    Enter(l, s, 0.0f);
                }
                return;
            }
            const AnimatorState& state =
                _controller->Layers()[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(s)];
            const float length = state.motion ? state.motion->Length() : 0.0f;
            // Converts the fraction to seconds: 0.5 of a 2-second clip starts at 1. Without a
            // motion the start is 0.
            Enter(l, s, normalizedTime * length);
            return;
        }
    }
    Log::Warning("Animator.Play: State could not be found", Name());
}

// Takes either the short or the full hash, and answers false for a layer out of range.
bool Animator::HasState(int layer, int stateHash) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return false;
    }
    const LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
    return std::find(runtime.shortHashes.begin(), runtime.shortHashes.end(), stateHash) !=
               runtime.shortHashes.end() ||
           std::find(runtime.fullHashes.begin(), runtime.fullHashes.end(), stateHash) !=
               runtime.fullHashes.end();
}

// --- Parameters ----------------------------------------------------------------------------------

Animator::ParameterValue* Animator::FindParameter(int hash) {
    for (ParameterValue& value : _parameters) {
        if (value.hash == hash) {
            return &value;
        }
    }
    return nullptr;
}

// The cast only reuses the search above, which changes nothing.
const Animator::ParameterValue* Animator::FindParameter(int hash) const {
    return const_cast<Animator*>(this)->FindParameter(hash);
}

// Writes the value only if the parameter exists with a fitting type. Bool and Trigger accept each
// other's setters, but Int and Float do not mix: SetFloat on an Int parameter warns and changes
// nothing.
void Animator::SetParameter(int hash, AnimatorControllerParameterType type, float value,
                            std::string_view name) {
    ParameterValue* parameter = FindParameter(hash);
    const bool boolish =
        type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
    const bool matches =
        parameter != nullptr && (parameter->type == type ||
                                 (boolish && (parameter->type == AnimatorControllerParameterType::Bool ||
                                              parameter->type == AnimatorControllerParameterType::Trigger)));
    if (!matches) {
        // Warned once per parameter, as a missing one is usually a content slip that repeats every frame.
        const std::string key = name.empty() ? std::to_string(hash) : std::string(name);
        // Names and bare hashes are separate keys, so one missing parameter can warn once for each
        // way it is addressed. The list also holds the event names warned about in FireClipEvents.
        if (std::find(_warned.begin(), _warned.end(), key) == _warned.end()) {
            _warned.push_back(key);
            Log::Warning("Parameter '" + key + "' does not exist.", Name());
        }
        return;
    }
    parameter->number = value;
}

// Reads don't check the type, unlike writes. A missing parameter reads as 0 without a warning.
float Animator::GetParameter(int hash, AnimatorControllerParameterType type) const {
    (void)type;
    const ParameterValue* parameter = FindParameter(hash);
    return parameter != nullptr ? parameter->number : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    SetParameter(StringToHash(name), AnimatorControllerParameterType::Trigger, 1.0f, name);
}
// Callers with a precomputed hash skip hashing here, but a warning can then show only the number.
void Animator::SetTrigger(int id) {
    SetParameter(id, AnimatorControllerParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    SetParameter(StringToHash(name), AnimatorControllerParameterType::Trigger, 0.0f, name);
}
void Animator::ResetTrigger(int id) {
    SetParameter(id, AnimatorControllerParameterType::Trigger, 0.0f);
}
void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(StringToHash(name), AnimatorControllerParameterType::Bool, value ? 1.0f : 0.0f, name);
}
void Animator::SetBool(int id, bool value) {
    SetParameter(id, AnimatorControllerParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}
// Any non-zero value reads as true, and a trigger reads true until it is reset or consumed.
bool Animator::GetBool(int id) const {
    return GetParameter(id, AnimatorControllerParameterType::Bool) != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(StringToHash(name), AnimatorControllerParameterType::Float, value, name);
}
void Animator::SetFloat(int id, float value) {
    SetParameter(id, AnimatorControllerParameterType::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
    return GetFloat(StringToHash(name));
}
float Animator::GetFloat(int id) const {
    return GetParameter(id, AnimatorControllerParameterType::Float);
}
void Animator::SetInteger(std::string_view name, int value) {
    SetParameter(StringToHash(name), AnimatorControllerParameterType::Int, static_cast<float>(value), name);
}
void Animator::SetInteger(int id, int value) {
    SetParameter(id, AnimatorControllerParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}
// Rounds to the nearest whole number, so a Float parameter of 2.6 reads as 3.
int Animator::GetInteger(int id) const {
    return static_cast<int>(std::lround(GetParameter(id, AnimatorControllerParameterType::Int)));
}

// --- Layers --------------------------------------------------------------------------------------

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        // The default info also stands for a layer without a controller or a current state.
        return info;
    }
    const LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
    if (runtime.state < 0) {
        return info;
    }
    const auto s = static_cast<std::size_t>(runtime.state);
    const AnimatorState& state = _controller->Layers()[static_cast<std::size_t>(layer)].states[s];
    info.shortNameHash = runtime.shortHashes[s];
    info.fullPathHash = runtime.fullHashes[s];
    info.length = state.motion ? state.motion->Length() : 0.0f;
    info.loop = state.motion && state.motion->IsLooping();
    info.speed = state.speed;
    // Not wrapped for looping clips: 5 seconds into a 2-second loop gives 2.5, two full loops and
    // a half. A state without length counts as finished, at 1.
    info.normalizedTime = info.length > 0.0f ? runtime.time / info.length : 1.0f;
    return info;
}

int Animator::LayerCount() const {
    return static_cast<int>(_layers.size());
}

std::string Animator::GetLayerName(int layer) const {
    if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return {};
    }
    return _controller->Layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (_controller->Layers()[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

// --- Update --------------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    // All conditions must hold, and an empty list does. A condition on a missing parameter fails,
    // even for IfNot or NotEqual.
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue* parameter = FindParameter(StringToHash(condition.parameter));
        if (parameter == nullptr) {
            return false;
        }
        const float v = parameter->number;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Clears the triggers a taken transition used, so each one is spent once. Bools stay set. As
// layers run in order and share parameters, a trigger spent by one layer is already off for the
// later ones.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        ParameterValue* parameter = FindParameter(StringToHash(condition.parameter));
        if (parameter != nullptr && parameter->type == AnimatorControllerParameterType::Trigger) {
            parameter->number = 0.0f;
        }
    }
}

// Takes at most one transition, the first that qualifies, with those from any state ahead of the
// current state's own. Times are in clip lengths. Requires a current state.
bool Animator::TryTransitions(int layer, float normalizedBefore, float normalizedAfter) {
    AnimatorControllerLayer& data = _controller->Layers()[static_cast<std::size_t>(layer)];
    LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
    const AnimatorState& current = data.states[static_cast<std::size_t>(runtime.state)];
    const bool loop = current.motion && current.motion->IsLooping();
    const auto exitReached = [&](const AnimatorStateTransition& t) {
        if (!t.hasExitTime) {
            return true;
        }
        if (!loop) {
            return normalizedAfter >= t.exitTime;
        }
        // In a loop the exit point comes round once per pass, and a change of the floor marks
        // crossing it. With exit time 0.75, moving from 1.7 to 1.8 takes the floor from 0 to 1, so
        // it passes; from 1.8 to 1.9 it doesn't. The second test lets a state entered beyond its
        // exit point leave in its first update.
        return std::floor(normalizedAfter - t.exitTime) > std::floor(normalizedBefore - t.exitTime) ||
               (runtime.fresh && normalizedAfter >= t.exitTime);
    };
    const auto take = [&](const AnimatorStateTransition& t, bool anyState) {
        // A transition with neither conditions nor an exit time is never taken; otherwise it would
        // fire on every update.
        if ((t.conditions.empty() && !t.hasExitTime) || !exitReached(t) || !ConditionsHold(t)) {
            return false;
        }
        AnimatorState* target = data.FindState(t.destinationState);
        if (target == nullptr) {
            // Checked before the triggers are consumed, so a transition with an unknown
            // destination doesn't spend them.
            return false;
        }
        // FindState answers a pointer into the states vector, so the difference is the index.
        const int index = static_cast<int>(target - data.states.data());
        // Without this, an any-state transition whose bool stays true would restart its own state
        // on every update.
        if (anyState && index == runtime.state && !t.canTransitionToSelf) {
            return false;
        }
        ConsumeTriggers(t);
        Enter(layer, index, 0.0f);
        return true;
    };
    for (const AnimatorStateTransition& t : data.anyStateTransitions) {
        if (take(t, true)) {
            return true;
        }
    }
    for (const AnimatorStateTransition& t : current.transitions) {
        if (take(t, false)) {
            return true;
        }
    }
    return false;
}

// Fires the clip's events between two unwrapped times in seconds. Stops as soon as a handler has
// changed the layer's state or removed the layer.
void Animator::FireClipEvents(const AnimationClip& clip, float before, float after, bool inclusive,
                              int layer) {
    if (!_fireEvents || clip.Events().empty()) {
        return;
    }
    const LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
    const int state = runtime.state;
    // The start is normally left out and the end included, so an event exactly on the boundary of
    // two updates fires once. Inclusive adds the start, which lets an event at time 0 fire when a
    // state begins.
    const auto inWindow = [&](float t) { return (inclusive ? t >= before : t > before) && t <= after; };
    const auto fire = [&](const AnimationEvent& event) {
        if (AnimationEventMethods::Dispatch(GetGameObject(), event) == 0 &&
            std::find(_warned.begin(), _warned.end(), event.functionName) == _warned.end()) {
            _warned.push_back(event.functionName);
            Log::Warning("'" + event.functionName + "' AnimationEvent has no receiver", Name());
        }
    };
    const float length = clip.Length();
    const bool loop = clip.IsLooping() && length > 0.0f;
    // Passes are counted from the state's start. For a 2-second loop moving from 3.5 to 4.5,
    // passes 1 and 2 are searched, and an event at 0.25 fires at 4.25, in pass 2.
    const int firstPass = loop ? std::max(0, static_cast<int>(std::floor(before / length))) : 0;
    const int lastPass =
        loop ? std::min(static_cast<int>(std::floor(after / length)), firstPass + MaxPassesPerUpdate) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float offset = static_cast<float>(pass) * length;
        for (const AnimationEvent& event : clip.Events()) {
            if (loop && event.time >= length && pass < lastPass) {
                continue;  // an event at the very end belongs to the next pass's start
            }
            if (inWindow(offset + event.time)) {
                fire(event);
                // A handler may have played another state or changed the controller.
                if (!_controller || _layers.size() <= static_cast<std::size_t>(layer) ||
                    _layers[static_cast<std::size_t>(layer)].state != state) {
                    return;
                }
            }
        }
    }
}

// Maps the layer's running time into the clip: at 5 seconds a 2-second loop shows 1, while a clip
// that doesn't loop holds its end at 2. Requires a current state.
float Animator::ClipTime(int layer) const {
    const LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state = _controller->Layers()[static_cast<std::size_t>(layer)]
                                     .states[static_cast<std::size_t>(runtime.state)];
    const float length = state.motion ? state.motion->Length() : 0.0f;
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (state.motion->IsLooping()) {
        return std::fmod(std::max(runtime.time, 0.0f), length);
    }
    return std::clamp(runtime.time, 0.0f, length);
}

// The order matters: events of the old state fire before transitions are tried, and sampling comes
// last, so a state entered by a transition is shown in the same update, at its time 0.
void Animator::Advance(float deltaTime) {
    if (!_controller) {
        return;
    }
    const auto controller = _controller;  // kept alive through handlers that swap it
    for (int layer = 0; layer < static_cast<int>(_layers.size()); ++layer) {
        // A handler in an earlier layer may have swapped the controller, and then the local data
        // no longer matches the layers.
        if (_controller != controller) {
            return;
        }
        LayerRuntime& runtime = _layers[static_cast<std::size_t>(layer)];
        const AnimatorControllerLayer& data = controller->Layers()[static_cast<std::size_t>(layer)];
        // A layer without weight stands still: no time, events or transitions. Any positive weight
        // applies in full, so where layers key the same property the later one wins.
        if (runtime.state < 0 || data.defaultWeight <= 0.0f) {
            continue;
        }
        const AnimatorState& state = data.states[static_cast<std::size_t>(runtime.state)];
        const int stateIndex = runtime.state;
        const float length = state.motion ? state.motion->Length() : 0.0f;
        const float before = runtime.time;
        const bool fresh = runtime.fresh;
        runtime.time += deltaTime * _speed * state.speed;
        const float after = runtime.time;
        if (state.motion) {
            FireClipEvents(*state.motion, before, after, fresh, layer);
            // The handler's choice stands: transitions of the state that was left are not tried,
            // and the new state is first sampled in a later update.
            if (_controller != controller || _layers[static_cast<std::size_t>(layer)].state != stateIndex) {
                continue;
            }
        }
        // A state without length counts as complete, so with no motion an exit time of up to 1 is
        // reached in the first update.
        const float normalizedBefore = length > 0.0f ? before / length : 1.0f;
        const float normalizedAfter = length > 0.0f ? after / length : 1.0f;
        TryTransitions(layer, normalizedBefore, normalizedAfter);
        // Looked up by index again because a transition may have changed the layer's state.
        LayerRuntime& now = _layers[static_cast<std::size_t>(layer)];
        if (now.state == stateIndex) {
            now.fresh = false;
        }
        const AnimatorState& shown = data.states[static_cast<std::size_t>(now.state)];
        if (shown.motion) {
            shown.motion->SampleAnimation(GetGameObject(), ClipTime(layer));
        }
    }
}

// Enabling always restarts from the default states; parameters set while disabled are kept.
void Animator::OnEnable() {
    Active().push_back(this);
    Rebind();
}

void Animator::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

// Works on a snapshot of Refs because handlers may enable, disable or destroy animators and so
// change the list. Those enabled during the loop wait for the next call; those disabled or
// destroyed before their turn are skipped.
void Animator::UpdateAll() {
    std::vector<Ref<Animator>> snapshot(Active().begin(), Active().end());
    for (const Ref<Animator>& animator : snapshot) {
        Animator* live = animator.Get();
        if (live == nullptr || !live->IsActiveAndEnabled()) {
            continue;
        }
        // Caught per animator, so one failing handler costs only its own animator the rest of this
        // update.
        try {
            live->Advance(live->_updateMode == UpdateMode::Normal ? Time::DeltaTime()
                                                                  : Time::UnscaledDeltaTime());
        } catch (const std::exception& error) {
            Log::Exception(error, "'" + live->Name() + "' Animator");
        }
    }
}

}  // namespace engine
