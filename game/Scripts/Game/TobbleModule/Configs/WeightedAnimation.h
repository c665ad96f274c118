#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypeFlags.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/DamageReceiver/WeaponReactionType.h"

namespace Game::TobbleModule::Configs {

// One animation of a random list, drawn by weight.
struct WeightedAnimation {
    engine::AssetRef<engine::TimelineAsset> rightSideTimeline;
    engine::AssetRef<engine::TimelineAsset> leftSideTimeline;
    int repeatCount = 1;
    float delayBetweenTimelines = 1.0f;
    float weight = 1.0f;
    bool needStayOnTheGround = false;
    bool needCheckStayOnGround = false;
    bool needCheckBodyDeviation = false;
    float maxBodyDeviation = 5.0f;
    bool needCheckHeadDeviation = false;
    float maxHeadDeviation = 5.0f;
    bool needCheckCollisions = false;
    int collisionLayerMask = 0;
    float minCollisionVelocity = 2147483648.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("rightSideTimeline", rightSideTimeline);
        reader.Field("leftSideTimeline", leftSideTimeline);
        reader.Field("repeatCount", repeatCount);
        reader.Field("delayBetweenTimelines", delayBetweenTimelines);
        reader.Field("weight", weight);
        reader.Field("needStayOnTheGround", needStayOnTheGround);
        reader.Field("needCheckStayOnGround", needCheckStayOnGround);
        reader.Field("needCheckBodyDeviation", needCheckBodyDeviation);
        reader.Field("maxBodyDeviation", maxBodyDeviation);
        reader.Field("needCheckHeadDeviation", needCheckHeadDeviation);
        reader.Field("maxHeadDeviation", maxHeadDeviation);
        reader.Field("needCheckCollisions", needCheckCollisions);
        reader.Field("collisionLayerMask", collisionLayerMask);
        reader.Field("minCollisionVelocity", minCollisionVelocity);
    }
};

struct DamageReactionWeightedAnimation : WeightedAnimation {
    DamageTypeFlags damageTypes = DamageTypeFlags::None;
    float damageReactionProbability = 0.0f;
    bool hasFaceAnimation = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        WeightedAnimation::ReadFields(reader);
        reader.Field("damageTypes", damageTypes);
        reader.Field("damageReactionProbability", damageReactionProbability);
        reader.Field("hasFaceAnimation", hasFaceAnimation);
    }
};

// A reaction to a weapon near the character, with the face timeline played beside it.
struct WeaponReactionAnimation : WeightedAnimation {
    WeaponReactionType reactionType = WeaponReactionType::None;
    engine::AssetRef<engine::TimelineAsset> faceReactionTimeline;

    template <class Reader>
    void ReadFields(Reader& reader) {
        WeightedAnimation::ReadFields(reader);
        reader.Field("reactionType", reactionType);
        reader.Field("faceReactionTimeline", faceReactionTimeline);
    }
};

// The draws every random animation getter uses.
class WeightedAnimationDraw {
public:
    // r in [0, 1]: the first entry whose running weight reaches sum x r. When float loss keeps the
    // total below the threshold (r = 1), the last entry with a positive weight; none for an empty list.
    static std::optional<std::size_t> Draw(const std::vector<float>& weights, float r);
    // Each entry covering the damage type's flag gets its own roll 0-99 (kept when its probability
    // x 100 is above the roll); then the weighted draw over the kept ones. Answers an index of `entries`.
    static std::optional<std::size_t> DrawDamageReaction(
        const std::vector<DamageReactionWeightedAnimation>& entries, DamageTypes damageType,
        const std::function<int()>& roll, float r);
};

}  // namespace Game::TobbleModule::Configs
