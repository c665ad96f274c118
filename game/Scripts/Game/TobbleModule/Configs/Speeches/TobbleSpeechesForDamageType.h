#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/math/Vector2.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/BuildEnvironment/PlatformType.h"
#include "game/Scripts/Game/DamageReceiver/DamageTypes.h"
#include "game/Scripts/Game/TobbleModule/Configs/Speeches/DamageSideType.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule::Configs::Speeches {

using TimelinePtr = std::shared_ptr<engine::TimelineAsset>;

// The hit speeches of one side of the head.
struct SpeechesTimelineAssetsData {
    std::vector<engine::AssetRef<engine::TimelineAsset>> speeches;
    bool useWithoutCommon = false;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("speeches", speeches);
        reader.Field("useWithoutCommon", useWithoutCommon);
    }
};

// One after-hit reaction speech, possibly for one platform only.
struct SpeechDamageReactionAssetData {
    engine::AssetRef<engine::TimelineAsset> damageReactionSpeech;
    bool isDependOnPlatform = false;
    BuildEnvironment::PlatformType platformType = BuildEnvironment::PlatformType::IOS;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("damageReactionSpeech", damageReactionSpeech);
        reader.Field("isDependOnPlatform", isDependOnPlatform);
        reader.Field("platformType", platformType);
    }
};

// The speeches of one damage type: hit speeches by side of the head and after-hit reactions.
// The sides are stored as a list of key/value items; the first item of a side counts.
class TobbleSpeechesForDamageType {
public:
    struct SideItem {
        DamageSideType key = DamageSideType::Common;
        SpeechesTimelineAssetsData value;

        template <class Reader>
        void ReadFields(Reader& reader) {
            reader.Field("key", key);
            reader.Field("value", value);
        }
    };

    // The stored dictionary form: {"list": [{"key": side, "value": ...}, ...]}.
    struct SideDictionary {
        std::vector<SideItem> list;

        template <class Reader>
        void ReadFields(Reader& reader) {
            reader.Field("list", list);
        }
    };

    ::DamageTypes damageType = ::DamageTypes::Default;
    bool canCombineWithDefaultType = true;
    bool canDelayTimeAfterSpeech = true;
    SideDictionary speechTimelineAssetsData;
    float damageReactionProbability = 0.0f;
    std::vector<SpeechDamageReactionAssetData> damageReactionSpeeches;

    // Common for any part but the Head; on the Head the normalised offset from the head's centre to
    // the hit, rounded half to even, names the side in world axes.
    static DamageSideType GetDamageSide(engine::Vector2 hitPoint, engine::Vector2 headPosition,
                                        TobbleBodyPartsEnum hitPart);
    // The side's speeches, then (unless the side excludes them) the Common side's; empty when the
    // side has no entry. A missing Common side counts as empty.
    std::vector<TimelinePtr> GetSpeeches(DamageSideType side) const;
    // One roll 0..99: the reaction speeches offered on the platform when probability x 100 is above it.
    std::optional<std::vector<TimelinePtr>> GetSpeechesForDamageReaction(
        BuildEnvironment::PlatformType platform) const;

    const SpeechesTimelineAssetsData* Side(DamageSideType side) const;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("damageType", damageType);
        reader.Field("canCombineWithDefaultType", canCombineWithDefaultType);
        reader.Field("canDelayTimeAfterSpeech", canDelayTimeAfterSpeech);
        reader.Field("speechTimelineAssetsData", speechTimelineAssetsData);
        reader.Field("damageReactionProbability", damageReactionProbability);
        reader.Field("damageReactionSpeeches", damageReactionSpeeches);
    }
};

}  // namespace Game::TobbleModule::Configs::Speeches
