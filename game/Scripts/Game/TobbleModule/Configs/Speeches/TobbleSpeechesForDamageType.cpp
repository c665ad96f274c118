/*
 * Chooses candidate speech timelines for a hit. One path turns the hit point into a side of the
 * head and collects that side's speeches, with the common ones added where allowed. The other
 * rolls against a probability and returns the damage reactions that suit the platform.
 */
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/TobbleSpeechesForDamageType.h"

#include <cmath>

#include "engine/base/Random.h"

namespace Game::TobbleModule::Configs::Speeches {

namespace {

void AddAll(std::vector<TimelinePtr>& into,
            const std::vector<engine::AssetRef<engine::TimelineAsset>>& from) {
    for (const auto& speech : from) {
        into.push_back(speech.Get());
    }
}

}  // namespace

// Rounds the unit direction from head to hit to whole axes. An offset of (0.3, -0.9) becomes about
// (0.32, -0.95), rounds to (0, -1) and is Chin. A diagonal (1, 1) becomes (0.71, 0.71), rounds to
// (1, 1) and falls to Common. Directions are on the axes of the given points; head rotation plays
// no part.
DamageSideType TobbleSpeechesForDamageType::GetDamageSide(engine::Vector2 hitPoint,
                                                          engine::Vector2 headPosition,
                                                          TobbleBodyPartsEnum hitPart) {
    if (hitPart != TobbleBodyPartsEnum::Head) {
        return DamageSideType::Common;
    }
    float x = hitPoint.x - headPosition.x;
    float y = hitPoint.y - headPosition.y;
    const float length = std::sqrt(x * x + y * y);
    // A hit almost at the head's centre has no usable direction; zeroing it avoids dividing by
    // zero and leads to Common.
    if (length > 1e-5f) {
        x /= length;
        y /= length;
    } else {
        x = 0.0f;
        y = 0.0f;
    }
    // nearbyint rounds halves to even under the default rounding mode.
    const int rx = static_cast<int>(std::nearbyint(x));
    const int ry = static_cast<int>(std::nearbyint(y));
    if (rx == 0 && ry == -1) {
        return DamageSideType::Chin;
    }
    if (rx == 0 && ry == 1) {
        return DamageSideType::Forehead;
    }
    if (rx == -1 && ry == 0) {
        return DamageSideType::LeftEye;
    }
    if (rx == 1 && ry == 0) {
        return DamageSideType::RightEye;
    }
    return DamageSideType::Common;
}

// Returns the first entry with this key, so later duplicates are ignored. The pointer refers into
// the list and lasts only as long as that entry.
const SpeechesTimelineAssetsData* TobbleSpeechesForDamageType::Side(DamageSideType side) const {
    for (const SideItem& item : speechTimelineAssetsData.list) {
        if (item.key == side) {
            return &item.value;
        }
    }
    return nullptr;
}

std::vector<TimelinePtr> TobbleSpeechesForDamageType::GetSpeeches(DamageSideType side) const {
    std::vector<TimelinePtr> result;
    const SpeechesTimelineAssetsData* data = Side(side);
    // A side with no entry gives an empty list; the common speeches are not used in its place.
    if (data == nullptr) {
        return result;
    }
    AddAll(result, data->speeches);
    if (!data->useWithoutCommon) {
        if (const SpeechesTimelineAssetsData* common = Side(DamageSideType::Common)) {
            AddAll(result, common->speeches);
        }
    }
    return result;
}

std::optional<std::vector<TimelinePtr>> TobbleSpeechesForDamageType::GetSpeechesForDamageReaction(
    BuildEnvironment::PlatformType platform) const {
    const int roll = engine::Random::Range(0, 100);
    std::vector<TimelinePtr> result;
    for (const auto& entry : damageReactionSpeeches) {
        if (!entry.isDependOnPlatform || entry.platformType == platform) {
            result.push_back(entry.damageReactionSpeech.Get());
        }
    }
    // The probability is a fraction: 0.3 becomes 30 and passes for rolls 0 to 29, while 0 never
    // passes. A passed roll can still return an empty list, which differs from the nullopt of a
    // failed one.
    if (damageReactionProbability * 100.0f > static_cast<float>(roll)) {
        return result;
    }
    return std::nullopt;
}

}  // namespace Game::TobbleModule::Configs::Speeches
