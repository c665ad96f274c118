/*
 * Lets a ContentReader load an AnimationCurve directly. Read fills the local Keys and Key structs
 * through their ReadFields, unwraps the keyframes and builds the curve from them.
 */
#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Keyframe.h"
#include "engine/storage/ContentReader.h"

// The content form of an animation curve: {"keys": [{"time": 0, "value": 0, "inTangent": 0,
// "outTangent": 1}, ...]}; a missing tangent is 0, keys in any order.
namespace engine {

template <>
struct ContentTraits<AnimationCurve> {
    // Wraps the keyframe to give it named content fields without changing the engine type.
    struct Key {
        engine::Keyframe frame;
        void ReadFields(engine::ContentReader& reader) {
            reader.Field("time", frame.time);
            reader.Field("value", frame.value);
            reader.Field("inTangent", frame.inTangent);
            reader.Field("outTangent", frame.outTangent);
        }
    };
    struct Keys {
        std::vector<Key> keys;
        void ReadFields(engine::ContentReader& reader) { reader.Field("keys", keys); }
    };

    static void Read(engine::ContentReader& reader, engine::AnimationCurve& out) {
        Keys stored;
        reader.Read(stored);
        std::vector<engine::Keyframe> frames;
        frames.reserve(stored.keys.size());
        // Frames are handed over as stored, so any ordering by time is left to the AnimationCurve
        // constructor; an empty list builds a curve from no frames.
        for (const Key& key : stored.keys) {
            frames.push_back(key.frame);
        }
        out = engine::AnimationCurve(frames);
    }
};

}  // namespace engine
