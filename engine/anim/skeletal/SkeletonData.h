#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeletal/Animation.h"

namespace engine::skeletal {

// A bone of the setup pose: parent (index, -1 for the root; parents come before their children),
// local position, rotation (degrees), scale and length.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

// An inverse-kinematics constraint: one bone pointed at the target bone, or two (parent and child)
// bent so that the child reaches towards it. mix 0..1 blends from the animated pose.
struct IkConstraintData {
    std::string name;
    std::vector<int> bones{};
    int target = -1;
    float mix = 1.0f;
    bool bendPositive = true;
};

// A rig as authored: bones with their setup pose, named events and animations. Loaded once by
// resource path (JSON) or built in code, then shared by every skeleton made from it.
class SkeletonData {
public:
    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Adds a bone under `parent` (empty for the root); throws ArgumentException for an unknown
    // parent or a duplicate name. Returns its index.
    int AddBone(BoneData bone, std::string_view parent = {});
    const std::vector<BoneData>& Bones() const noexcept { return _bones; }
    int FindBoneIndex(std::string_view name) const;

    // Adds (or returns) the named event.
    const EventData& AddEvent(EventData event);
    const EventData* FindEvent(std::string_view name) const;
    const std::vector<std::shared_ptr<EventData>>& Events() const noexcept { return _events; }

    // Adds a constraint over bones named by `bones` (one, or a parent and its child) aiming at
    // `target`; throws ArgumentException for unknown bones or a chain that is not parent and child.
    const IkConstraintData& AddIkConstraint(std::string name, const std::vector<std::string>& bones,
                                            std::string_view target, float mix = 1.0f,
                                            bool bendPositive = true);
    const std::vector<IkConstraintData>& IkConstraints() const noexcept { return _ik; }

    // Adds an animation; a duplicate name replaces the earlier one.
    Animation& AddAnimation(Animation animation);
    const Animation* FindAnimation(std::string_view name) const;
    const std::vector<std::shared_ptr<Animation>>& Animations() const noexcept { return _animations; }

    // Reads the JSON form (see docs/anim.md); errors are ContentException naming the file and key.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& text, const std::string& file);
    // Makes Resources::Load<SkeletonData>(path) read "<path>.json" under the resources folder.
    static void RegisterLoader();

private:
    std::string _name;
    std::vector<BoneData> _bones;
    std::vector<std::shared_ptr<EventData>> _events;
    std::vector<std::shared_ptr<Animation>> _animations;
    std::vector<IkConstraintData> _ik;
};

}  // namespace engine::skeletal
