/*
 * Groups the media of a weapon by kind, each kind being a dictionary from a string name to asset
 * references. The fields are public and have no accessors, so any holder of a non-const object can
 * change them.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Game/TobbleModule/TobbleBloodType.h"
#include "game/Scripts/Utils/Collections/SerializableDictionary.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// A weapon's blood amount and its named media (clips, timelines, animations, skeleton data, effect
// templates), each loaded on first use.
class WeaponEffectsConfig {
public:
    // Shortens the dictionary type below; the key is always a string and only the value type
    // varies.
    template <class V>
    using Named = ::Utils::Collections::SerializableDictionary<std::string, V>;

    TobbleModule::TobbleBloodType BloodType = TobbleModule::TobbleBloodType::None;
    // Here one name maps to a list of clips, while the other dictionaries hold a single asset per
    // name. The list may be empty even when the name is present, so check it before picking a
    // clip.
    Named<std::vector<engine::AssetRef<engine::AudioClip>>> AudioClips;
    Named<engine::AssetRef<engine::TimelineAsset>> Timelines;
    Named<engine::AssetRef<engine::AnimationClip>> Animations;
    Named<engine::AssetRef<engine::skeletal::SkeletonData>> SkeletonAnimations;
    Named<engine::AssetRef<engine::GameObject>> VfxTemplates;

    // The quoted names match the capitalised member names, unlike the lower-case ones in the
    // neighbouring configs.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("BloodType", BloodType);
        reader.Field("AudioClips", AudioClips);
        reader.Field("Timelines", Timelines);
        reader.Field("Animations", Animations);
        reader.Field("SkeletonAnimations", SkeletonAnimations);
        reader.Field("VfxTemplates", VfxTemplates);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
