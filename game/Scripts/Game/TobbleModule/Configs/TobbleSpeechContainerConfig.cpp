/*
 * Answers which speech timelines suit a situation, mood, weapon category or damage type. Each
 * query first finds the entry for its key with a linear search, then filters its speeches, draws
 * one by weight, or hands the choice to the damage type entry. List queries return nullopt when
 * the key has no entry, and an empty list when the entry exists but nothing in it suits.
 * Single-speech queries return nullptr in both cases.
 */
#include "game/Scripts/Game/TobbleModule/Configs/TobbleSpeechContainerConfig.h"

#include <algorithm>

#include "engine/base/Random.h"

namespace Game::TobbleModule::Configs {

using Speeches::SpeechTimelineData;
using TimelinePtr = TobbleSpeechContainerConfig::TimelinePtr;

// The pointer refers to an element of commonSpeeches, so changing that vector can invalidate it;
// the other two finders work the same way on their own lists.
const Speeches::TobbleSpeeches* TobbleSpeechContainerConfig::FindSpeechesWithType(
    TobbleSpeechTypes type) const {
    for (const auto& entry : commonSpeeches) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

const Speeches::TobbleSpeechesForDamageType* TobbleSpeechContainerConfig::FindSpeechesForDamageType(
    ::DamageTypes damageType) const {
    for (const auto& entry : speechesForDamageType) {
        if (entry.damageType == damageType) {
            return &entry;
        }
    }
    return nullptr;
}

const Speeches::TobbleSpeechesForWeaponCategory*
TobbleSpeechContainerConfig::FindSpeechesForWeaponCategoryName(const std::string& categoryId) const {
    for (const auto& entry : speechesForWeaponCategories) {
        if (entry.categoryId == categoryId) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::vector<TimelinePtr>> TobbleSpeechContainerConfig::GetSpeechesWithType(
    TobbleSpeechTypes type) const {
    const auto* entry = FindSpeechesWithType(type);
    if (entry == nullptr) {
        return std::nullopt;
    }
    std::vector<TimelinePtr> result;
    for (const auto& speech : entry->speeches) {
        // Only independent speeches are listed here; the others are passed over.
        if (speech.isIndependent) {
            result.push_back(speech.Timeline());
        }
    }
    return result;
}

std::optional<std::vector<SpeechTimelineData>> TobbleSpeechContainerConfig::GetSpeechesDataWithMoodType(
    TobbleSpeechTypes type, TobbleMood mood) const {
    const auto* entry = FindSpeechesWithType(type);
    if (entry == nullptr) {
        return std::nullopt;
    }
    std::vector<SpeechTimelineData> result;
    for (const auto& speech : entry->speeches) {
        // Moods are compared by their enum numbers, so the order of the enumerators matters. A
        // minimum numbered 2 admits moods 2 and above and refuses 1; a speech without a minimum
        // suits any mood.
        if (speech.isIndependent && (!speech.minMoodType.has_value() ||
                                     static_cast<int>(*speech.minMoodType) <= static_cast<int>(mood))) {
            result.push_back(speech);
        }
    }
    return result;
}

std::optional<std::vector<TimelinePtr>> TobbleSpeechContainerConfig::GetSpeechesWithMoodType(
    TobbleSpeechTypes type, TobbleMood mood) const {
    // Filtering is left to the data variant, so both lists hold the same speeches in the same
    // order.
    const auto data = GetSpeechesDataWithMoodType(type, mood);
    if (!data) {
        return std::nullopt;
    }
    std::vector<TimelinePtr> result;
    for (const auto& speech : *data) {
        result.push_back(speech.Timeline());
    }
    return result;
}

TimelinePtr TobbleSpeechContainerConfig::GetSpeechWithMoodType(TobbleSpeechTypes type, TobbleMood mood,
                                                               const TimelinePtr& lastUsed) const {
    auto data = GetSpeechesDataWithMoodType(type, mood);
    // The filtered list is a temporary owned here, so it is moved into the draw, which may erase
    // from it.
    return data ? GetRandomAnimation(std::move(*data), lastUsed) : nullptr;
}

TimelinePtr TobbleSpeechContainerConfig::GetSpeechWithType(TobbleSpeechTypes type) const {
    const auto* entry = FindSpeechesWithType(type);
    // Draws from all speeches of the entry, without the isIndependent filter, and excludes no
    // previous speech. The by-value parameter copies the list, leaving the config untouched.
    return entry != nullptr ? GetRandomAnimation(entry->speeches, nullptr) : nullptr;
}

std::optional<std::vector<TimelinePtr>> TobbleSpeechContainerConfig::GetSpeechesForWeaponCategoryName(
    const std::string& categoryId) const {
    const auto* entry = FindSpeechesForWeaponCategoryName(categoryId);
    if (entry == nullptr) {
        return std::nullopt;
    }
    std::vector<TimelinePtr> result;
    for (const auto& speech : entry->speeches) {
        result.push_back(speech.Get());
    }
    return result;
}

bool TobbleSpeechContainerConfig::GetPossibilityCombineWithDefaultType(::DamageTypes damageType) const {
    const auto* entry = FindSpeechesForDamageType(damageType);
    // A missing entry gives false, although the field itself defaults to true.
    return entry != nullptr && entry->canCombineWithDefaultType;
}

bool TobbleSpeechContainerConfig::GetPossibilityDelayTimeAfterSpeech(::DamageTypes damageType) const {
    const auto* entry = FindSpeechesForDamageType(damageType);
    return entry != nullptr && entry->canDelayTimeAfterSpeech;
}

std::optional<std::vector<TimelinePtr>> TobbleSpeechContainerConfig::GetSpeechesForDamageType(
    ::DamageTypes damageType, engine::Vector2 hitPoint, engine::Vector2 headPosition,
    TobbleBodyPartsEnum hitPart) const {
    const auto* entry = FindSpeechesForDamageType(damageType);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // The hit is reduced to a side of the head first, since the entry stores its speeches by side.
    return entry->GetSpeeches(
        Speeches::TobbleSpeechesForDamageType::GetDamageSide(hitPoint, headPosition, hitPart));
}

std::optional<std::vector<TimelinePtr>> TobbleSpeechContainerConfig::GetSpeechesDamageReactionForDamageType(
    ::DamageTypes damageType, Platform platform) const {
    const auto* entry = FindSpeechesForDamageType(damageType);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Here nullopt can also come from the entry itself, so a caller cannot tell a missing entry
    // from an entry that offered no reaction.
    return entry->GetSpeechesForDamageReaction(platform);
}

TimelinePtr TobbleSpeechContainerConfig::GetRandomAnimation(std::vector<SpeechTimelineData> speeches,
                                                            const TimelinePtr& lastUsed) {
    // Avoids an immediate repeat, but only while another speech remains: with two entries the
    // other one becomes certain, with a single entry it may play again. This must precede the
    // summing, so that the removed weight does not count.
    if (lastUsed != nullptr && speeches.size() > 1) {
        const auto it = std::find_if(speeches.begin(), speeches.end(),
                                     [&](const SpeechTimelineData& s) { return s.Timeline() == lastUsed; });
        if (it != speeches.end()) {
            speeches.erase(it);
        }
    }
    float sum = 0.0f;
    for (const auto& speech : speeches) {
        sum += speech.weight;
    }
    // With weights 1 and 3 the sum is 4; a random value of 0.5 gives target 2, which the running
    // total 1 misses and 4 reaches, so the second speech is chosen.
    const float target = sum * engine::Random::Value();
    float running = 0.0f;
    for (const auto& speech : speeches) {
        // Adds the weights in the same order as the sum above, so for non-negative weights the
        // last entry reaches any target up to the sum.
        running += speech.weight;
        if (target <= running) {
            return speech.Timeline();
        }
    }
    // An empty list ends here, having had nothing to draw.
    return nullptr;
}

}  // namespace Game::TobbleModule::Configs
