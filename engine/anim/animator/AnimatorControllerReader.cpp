// The JSON form of animator controllers and their clips (see docs/anim.md).
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator/AnimatorController.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

// Wraps a Keyframe so that ContentReader can fill it through ReadFields while Keyframe itself
// stays free of JSON code; the event, condition and parameter records below do the same.
struct KeyRecord {
    Keyframe key;
    void ReadFields(ContentReader& reader) {
        reader.Field("time", key.time);
        reader.Field("value", key.value);
        reader.Field("inTangent", key.inTangent);
        reader.Field("outTangent", key.outTangent);
    }
};

struct CurveRecord {
    std::string path;
    std::string property;
    std::vector<KeyRecord> keys;
    void ReadFields(ContentReader& reader) {
        reader.Field("path", path);
        reader.Field("property", property);
        reader.Field("keys", keys);
    }
};

struct EventRecord {
    AnimationEvent event;
    void ReadFields(ContentReader& reader) {
        reader.Field("time", event.time);
        reader.Field("functionName", event.functionName);
        reader.Field("stringParameter", event.stringParameter);
        reader.Field("floatParameter", event.floatParameter);
        reader.Field("intParameter", event.intParameter);
    }
};

struct ClipRecord {
    // Whatever stands here after reading goes to SetLength; the starting value of -1 is distinct
    // from any real length, zero included.
    float length = -1.0f;
    bool loop = false;
    std::vector<CurveRecord> curves;
    std::vector<EventRecord> events;
    void ReadFields(ContentReader& reader) {
        reader.Field("length", length);
        reader.Field("loop", loop);
        reader.Field("curves", curves);
        reader.Field("events", events);
    }
};

struct ConditionRecord {
    AnimatorCondition condition;
    void ReadFields(ContentReader& reader) {
        reader.Field("mode", condition.mode);
        reader.Field("parameter", condition.parameter);
        reader.Field("threshold", condition.threshold);
    }
};

// The conditions are read into their own list, because the file is read through ConditionRecord
// wrappers while AnimatorStateTransition holds plain AnimatorCondition values. Until Build joins
// the two, transition.conditions stays empty.
struct TransitionRecord {
    AnimatorStateTransition transition;
    std::vector<ConditionRecord> conditions;
    void ReadFields(ContentReader& reader) {
        reader.Field("destinationState", transition.destinationState);
        reader.Field("conditions", conditions);
        reader.Field("hasExitTime", transition.hasExitTime);
        reader.Field("exitTime", transition.exitTime);
        reader.Field("canTransitionToSelf", transition.canTransitionToSelf);
    }
    AnimatorStateTransition Build() const {
        // Works on a copy, so the record is unchanged and a second call would give the same result
        // instead of doubled conditions.
        AnimatorStateTransition built = transition;
        for (const ConditionRecord& condition : conditions) {
            built.conditions.push_back(condition.condition);
        }
        return built;
    }
};

struct StateRecord {
    std::string name;
    // Holds a key of ControllerRecord::clips, not a clip itself; FromJson resolves it, and an
    // empty name leaves the state without a clip.
    std::string motion;
    float speed = 1.0f;
    std::vector<TransitionRecord> transitions;
    void ReadFields(ContentReader& reader) {
        reader.Field("name", name);
        reader.Field("motion", motion);
        reader.Field("speed", speed);
        reader.Field("transitions", transitions);
    }
};

struct LayerRecord {
    std::string name = "Base Layer";
    std::string defaultState;
    float defaultWeight = 1.0f;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> anyStateTransitions;
    void ReadFields(ContentReader& reader) {
        reader.Field("name", name);
        reader.Field("defaultState", defaultState);
        reader.Field("defaultWeight", defaultWeight);
        reader.Field("states", states);
        reader.Field("anyStateTransitions", anyStateTransitions);
    }
};

struct ParameterRecord {
    AnimatorControllerParameter parameter;
    void ReadFields(ContentReader& reader) {
        reader.Field("name", parameter.name);
        reader.Field("type", parameter.type);
        reader.Field("defaultFloat", parameter.defaultFloat);
        reader.Field("defaultInt", parameter.defaultInt);
        reader.Field("defaultBool", parameter.defaultBool);
    }
};

struct ControllerRecord {
    std::vector<ParameterRecord> parameters;
    // Keyed by the name that StateRecord::motion refers to. Map iteration is in name order, so
    // clips are built in that order whatever their order in the file.
    std::map<std::string, ClipRecord> clips;
    std::vector<LayerRecord> layers;
    void ReadFields(ContentReader& reader) {
        reader.Field("parameters", parameters);
        reader.Field("clips", clips);
        reader.Field("layers", layers);
    }
};

// An enum variable can hold a number that matches no enumerator: 3 is Int and passes, while 2
// matches no case and gives false. With no default label, compilers can warn here when an
// enumerator is added.
bool KnownParameterType(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
        case AnimatorControllerParameterType::Int:
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            return true;
    }
    return false;
}

}  // namespace

// Works in two passes: the whole text is first read into a ControllerRecord, then the controller
// is built from it in the order parameters, clips, layers. Clips must come before layers because
// states look them up by name. A failed check leaves by exception, so the caller never receives a
// half-built controller.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text,
                                                                 const std::string& file) {
    const Json root = ContentReader::Parse(text, file);
    ContentReader reader(file, root);
    ControllerRecord record;
    reader.Read(record);
    // Throws every time, so the code after a call to it runs only when the check passed; the use
    // of found->second below relies on that.
    const auto fail = [&](const std::string& key, const std::string& problem) {
        throw ContentException(file, key, problem);
    };

    auto controller = std::make_shared<AnimatorController>(file);
    for (std::size_t i = 0; i < record.parameters.size(); ++i) {
        const AnimatorControllerParameter& parameter = record.parameters[i].parameter;
        if (!KnownParameterType(parameter.type)) {
            fail("parameters[" + std::to_string(i) + "].type", "unknown parameter type");
        }
        controller->_parameters.push_back(parameter);
    }
    // Holds the built clips by name for this call only. States that name the same clip share one
    // AnimationClip object, which is why AnimationClips can drop duplicates by pointer.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    for (const auto& [name, clipRecord] : record.clips) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->SetLength(clipRecord.length);
        clip->SetLooping(clipRecord.loop);
        for (const CurveRecord& curve : clipRecord.curves) {
            std::vector<Keyframe> keys;
            for (const KeyRecord& key : curve.keys) {
                keys.push_back(key.key);
            }
            clip->SetCurve(curve.path, curve.property, AnimationCurve(keys));
        }
        for (const EventRecord& event : clipRecord.events) {
            clip->AddEvent(event.event);
        }
        clips[name] = clip;
    }
    for (std::size_t l = 0; l < record.layers.size(); ++l) {
        const LayerRecord& layerRecord = record.layers[l];
        // The reference points into the controller's layer vector and stays valid for this pass,
        // since the next AddLayer call comes only in the next one.
        AnimatorControllerLayer& layer = controller->AddLayer(layerRecord.name);
        layer.defaultState = layerRecord.defaultState;
        layer.defaultWeight = layerRecord.defaultWeight;
        for (std::size_t s = 0; s < layerRecord.states.size(); ++s) {
            const StateRecord& stateRecord = layerRecord.states[s];
            // Used in error messages: the second state of the first layer gives
            // layers[0].states[1], counting from zero.
            const std::string key = "layers[" + std::to_string(l) + "].states[" + std::to_string(s) + "]";
            std::shared_ptr<AnimationClip> motion;
            if (!stateRecord.motion.empty()) {
                const auto found = clips.find(stateRecord.motion);
                if (found == clips.end()) {
                    fail(key + ".motion", "unknown clip \"" + stateRecord.motion + "\"");
                }
                motion = found->second;
            }
            AnimatorState& state = layer.AddState(stateRecord.name, motion);
            state.speed = stateRecord.speed;
            for (const TransitionRecord& transition : stateRecord.transitions) {
                state.transitions.push_back(transition.Build());
            }
        }
        for (const TransitionRecord& transition : layerRecord.anyStateTransitions) {
            layer.anyStateTransitions.push_back(transition.Build());
        }
        // Transitions must lead somewhere the layer has.
        const auto check = [&](const std::vector<AnimatorStateTransition>& transitions,
                               const std::string& key) {
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                if (layer.FindState(transitions[t].destinationState) == nullptr) {
                    fail(key + "[" + std::to_string(t) + "].destinationState",
                         "unknown state \"" + transitions[t].destinationState + "\"");
                }
            }
        };
        const std::string layerKey = "layers[" + std::to_string(l) + "]";
        // Runs after all states of the layer are added, so a transition may name a state that
        // stands later in the file. A bad third transition of the second state is reported as
        // layers[0].states[1].transitions[2].destinationState.
        check(layer.anyStateTransitions, layerKey + ".anyStateTransitions");
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            check(layer.states[s].transitions, layerKey + ".states[" + std::to_string(s) + "].transitions");
        }
        // An empty default is accepted because it stands for the first state, so only a given name
        // is looked up.
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) == nullptr) {
            fail(layerKey + ".defaultState", "unknown state \"" + layer.defaultState + "\"");
        }
    }
    return controller;
}

void AnimatorController::RegisterLoader() {
    Resources::RegisterLoader<AnimatorController>(
        [](const std::string& path) -> std::shared_ptr<AnimatorController> {
            const std::string file = Resources::SettingsFile(path);
            // A missing file gives a null result, while a file that exists but fails the checks
            // throws from FromJson.
            if (file.empty() || !File::Exists(file)) {
                return nullptr;
            }
            auto controller = FromJson(File::ReadAllText(file), file);
            // Replaces the file name FromJson gave the controller with the path used in the
            // request. The lambda can reach the private member because it is written inside a
            // member function.
            controller->_name = path;
            return controller;
        });
}

}  // namespace engine
