/*
 * Holds the authored content of a rig and builds it from JSON. The Add methods look names up among
 * what is already stored and turn them into indices or shared objects, so a parent must be added
 * before its children and every bone before a constraint that names it. FromJson reads the text
 * into plain record structs, then passes them through those same methods: bones first, then
 * constraints and events, and animations last because their keys refer to both bones and events.
 * RegisterLoader makes this path available to resource loading.
 */
#include "engine/anim/skeletal/SkeletonData.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/File.h"
#include "engine/storage/Resources.h"

namespace engine::skeletal {

// The index is the bone's position in _bones and bones are only appended, so an index handed out
// stays valid. Both checks run before the append, so a throw leaves the rig unchanged.
int SkeletonData::AddBone(BoneData bone, std::string_view parent) {
    if (FindBoneIndex(bone.name) >= 0) {
        throw ArgumentException("Duplicate bone: " + bone.name, "bone");
    }
    // Any parent index the caller filled in is discarded; only the name counts. Because the lookup
    // runs before the bone itself is stored, a parent's index is lower than its child's, and a
    // bone cannot be its own parent.
    bone.parent = -1;
    if (!parent.empty()) {
        bone.parent = FindBoneIndex(parent);
        if (bone.parent < 0) {
            throw ArgumentException("Parent bone not found: " + std::string(parent), "parent");
        }
    }
    _bones.push_back(std::move(bone));
    return static_cast<int>(_bones.size()) - 1;
}

// Linear scan with an exact name match; -1 means no such bone.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        if (_bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// For a name already present the stored event wins and the new values are dropped. Events are held
// by shared_ptr, so the returned reference survives later growth of the list.
const EventData& SkeletonData::AddEvent(EventData event) {
    for (const auto& existing : _events) {
        if (existing->name == event.name) {
            return *existing;
        }
    }
    _events.push_back(std::make_shared<EventData>(std::move(event)));
    return *_events.back();
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& event : _events) {
        if (event->name == name) {
            return event.get();
        }
    }
    return nullptr;
}

// Resolves names to bone indices in a local constraint and stores it only after all checks pass.
// The returned reference points into a vector, so it holds only until the next constraint is
// added.
const IkConstraintData& SkeletonData::AddIkConstraint(std::string name, const std::vector<std::string>& bones,
                                                      std::string_view target, float mix, bool bendPositive) {
    IkConstraintData ik{std::move(name), {}, FindBoneIndex(target), mix, bendPositive};
    if (ik.target < 0) {
        throw ArgumentException("Target bone not found: " + std::string(target), "target");
    }
    for (const std::string& bone : bones) {
        const int index = FindBoneIndex(bone);
        if (index < 0) {
            throw ArgumentException("Bone not found: " + bone, "bones");
        }
        ik.bones.push_back(index);
    }
    // With two bones the order matters: the parent comes first. If bone 2 has parent 1, the list
    // {1, 2} passes and {2, 1} throws, as does a grandparent with its grandchild.
    if (ik.bones.empty() || ik.bones.size() > 2 ||
        (ik.bones.size() == 2 && _bones[static_cast<std::size_t>(ik.bones[1])].parent != ik.bones[0])) {
        throw ArgumentException("An IK constraint takes one bone, or a bone and its child", "bones");
    }
    _ik.push_back(std::move(ik));
    return _ik.back();
}

// A replacement takes over the slot of the earlier animation, so the order of the list does not
// change. Whoever shares ownership of the earlier one keeps that object, not the new one.
Animation& SkeletonData::AddAnimation(Animation animation) {
    auto added = std::make_shared<Animation>(std::move(animation));
    for (auto& existing : _animations) {
        if (existing->Name() == added->Name()) {
            existing = added;
            return *added;
        }
    }
    _animations.push_back(added);
    return *added;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : _animations) {
        if (animation->Name() == name) {
            return animation.get();
        }
    }
    return nullptr;
}

// --- JSON ------------------------------------------------------------------------------------------

namespace {

// The parent is still a name here; AddBone turns it into an index.
struct BoneRecord {
    std::string name;
    std::string parent;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f, length = 0.0f;
    void ReadFields(ContentReader& reader) {
        reader.Field("name", name);
        reader.Field("parent", parent);
        reader.Field("x", x);
        reader.Field("y", y);
        reader.Field("rotation", rotation);
        reader.Field("scaleX", scaleX);
        reader.Field("scaleY", scaleY);
        reader.Field("length", length);
    }
};

struct EventRecord {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    void ReadFields(ContentReader& reader) {
        reader.Field("name", name);
        reader.Field("int", intValue);
        reader.Field("float", floatValue);
        reader.Field("string", stringValue);
    }
};

// One shape serves all three timelines: AddKeys uses value for rotation, and x and y for
// translation and scale.
struct KeyRecord {
    float time = 0.0f;
    float value = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    void ReadFields(ContentReader& reader) {
        reader.Field("time", time);
        reader.Field("value", value);
        reader.Field("x", x);
        reader.Field("y", y);
    }
};

struct BoneTimelineRecord {
    std::vector<KeyRecord> rotate;
    std::vector<KeyRecord> translate;
    std::vector<KeyRecord> scale;
    void ReadFields(ContentReader& reader) {
        reader.Field("rotate", rotate);
        reader.Field("translate", translate);
        reader.Field("scale", scale);
    }
};

struct EventKeyRecord {
    float time = 0.0f;
    std::string name;
    void ReadFields(ContentReader& reader) {
        reader.Field("time", time);
        reader.Field("name", name);
    }
};

// A negative duration stands for "not given" and makes FromJson take the time of the last key
// instead.
struct AnimationRecord {
    float duration = -1.0f;
    std::map<std::string, BoneTimelineRecord> bones;
    std::vector<EventKeyRecord> events;
    void ReadFields(ContentReader& reader) {
        reader.Field("duration", duration);
        reader.Field("bones", bones);
        reader.Field("events", events);
    }
};

struct IkRecord {
    std::string name;
    std::vector<std::string> bones;
    std::string target;
    float mix = 1.0f;
    bool bendPositive = true;
    void ReadFields(ContentReader& reader) {
        reader.Field("name", name);
        reader.Field("bones", bones);
        reader.Field("target", target);
        reader.Field("mix", mix);
        reader.Field("bendPositive", bendPositive);
    }
};

struct SkeletonRecord {
    std::vector<BoneRecord> bones;
    std::vector<EventRecord> events;
    std::vector<IkRecord> ik;
    std::map<std::string, AnimationRecord> animations;
    void ReadFields(ContentReader& reader) {
        reader.Field("bones", bones);
        reader.Field("events", events);
        reader.Field("ik", ik);
        reader.Field("animations", animations);
    }
};

// Turns the key records of one bone property into a timeline and raises lastKey to the latest time
// seen. The caller passes the same lastKey for all timelines of an animation, so it ends up as the
// maximum over them.
void AddKeys(Animation& animation, int bone, BoneTimeline::Property property,
             const std::vector<KeyRecord>& records, float& lastKey) {
    // Without keys no timeline is created, so the animation gets no entry for this property.
    if (records.empty()) {
        return;
    }
    BoneTimeline& timeline = animation.AddTimeline(bone, property);
    for (const KeyRecord& record : records) {
        BoneTimeline::Key key{record.time, record.x, record.y};
        if (property == BoneTimeline::Property::Rotate) {
            key.a = record.value;
        }
        timeline.keys.push_back(key);
        lastKey = std::max(lastKey, record.time);
    }
    // Records may come in any time order. The stable sort keeps keys with equal times in the order
    // they were written.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const BoneTimeline::Key& a, const BoneTimeline::Key& b) { return a.time < b.time; });
}

}  // namespace

// Throws on the first problem found, so a caller never receives a partly filled rig.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const std::string& text, const std::string& file) {
    const Json root = ContentReader::Parse(text, file);
    ContentReader reader(file, root);
    SkeletonRecord record;
    reader.Read(record);

    auto data = std::make_shared<SkeletonData>();
    // Always throws. The code after each call relies on that, for example when it uses a bone
    // index or dereferences an event that was just checked.
    const auto fail = [&](const std::string& key, const std::string& problem) {
        throw ContentException(file, key, problem);
    };
    for (std::size_t i = 0; i < record.bones.size(); ++i) {
        const BoneRecord& bone = record.bones[i];
        const std::string key = "bones[" + std::to_string(i) + "]";
        if (bone.name.empty()) {
            fail(key + ".name", "a bone needs a name");
        }
        // AddBone would reject these cases too, but with an ArgumentException that knows neither
        // file nor key, so they are tested here first.
        if (data->FindBoneIndex(bone.name) >= 0) {
            fail(key + ".name", "duplicate bone \"" + bone.name + "\"");
        }
        if (!bone.parent.empty() && data->FindBoneIndex(bone.parent) < 0) {
            fail(key + ".parent", "unknown parent \"" + bone.parent + "\" (parents come first)");
        }
        data->AddBone(
            BoneData{bone.name, -1, bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, bone.length},
            bone.parent);
    }
    for (std::size_t i = 0; i < record.ik.size(); ++i) {
        const IkRecord& ik = record.ik[i];
        // The checks stay in AddIkConstraint; its error is rethrown with the file and the position
        // of the entry, such as ik[0].
        try {
            data->AddIkConstraint(ik.name, ik.bones, ik.target, ik.mix, ik.bendPositive);
        } catch (const ArgumentException& error) {
            fail("ik[" + std::to_string(i) + "]", error.Message());
        }
    }
    for (const EventRecord& event : record.events) {
        data->AddEvent(EventData{event.name, event.intValue, event.floatValue, event.stringValue});
    }
    for (const auto& [name, animationRecord] : record.animations) {
        // The duration starts at 0 and is set further down, once all keys have been seen.
        Animation animation(name, 0.0f);
        float lastKey = 0.0f;
        for (const auto& [boneName, timelines] : animationRecord.bones) {
            const int bone = data->FindBoneIndex(boneName);
            if (bone < 0) {
                fail("animations." + name + ".bones." + boneName, "unknown bone");
            }
            AddKeys(animation, bone, BoneTimeline::Property::Rotate, timelines.rotate, lastKey);
            AddKeys(animation, bone, BoneTimeline::Property::Translate, timelines.translate, lastKey);
            AddKeys(animation, bone, BoneTimeline::Property::Scale, timelines.scale, lastKey);
        }
        // Events must already be in the rig, since a key only names one. Their times count towards
        // lastKey as well.
        for (std::size_t i = 0; i < animationRecord.events.size(); ++i) {
            const EventKeyRecord& key = animationRecord.events[i];
            const EventData* event = data->FindEvent(key.name);
            if (event == nullptr) {
                fail("animations." + name + ".events[" + std::to_string(i) + "].name",
                     "unknown event \"" + key.name + "\"");
            }
            animation.AddEvent(key.time, *event);
            lastKey = std::max(lastKey, key.time);
        }
        // An explicit duration wins, even 0 or one shorter than the keys. Without it, bone keys up
        // to 0.5 and an event at 0.8 give 0.8, and an animation with no keys gets 0.
        animation.SetDuration(animationRecord.duration >= 0.0f ? animationRecord.duration : lastKey);
        data->AddAnimation(std::move(animation));
    }
    return data;
}

// A missing file yields nullptr, while a file that exists but has bad content throws out of
// FromJson. The rig is named after the resource path, not the file.
void SkeletonData::RegisterLoader() {
    Resources::RegisterLoader<SkeletonData>([](const std::string& path) -> std::shared_ptr<SkeletonData> {
        const std::string file = Resources::SettingsFile(path);
        if (file.empty() || !File::Exists(file)) {
            return nullptr;
        }
        auto data = FromJson(File::ReadAllText(file), file);
        data->SetName(path);
        return data;
    });
}

}  // namespace engine::skeletal
