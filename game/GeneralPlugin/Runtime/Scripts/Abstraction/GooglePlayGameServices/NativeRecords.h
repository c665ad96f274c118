/*
 * Plain records for a user profile, an achievement and a score, each filled field by field from a
 * content reader. Times stay as raw millisecond counts and become dates only when asked for,
 * through FromUnixMilliseconds. ToString gives a one-line text form for logs.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/GpgsContracts.h"

namespace Modules::General::Abstraction::GooglePlayGameServices {

// 1970-01-01 00:00 UTC plus the milliseconds; the epoch itself for a time outside the calendar.
engine::DateTime FromUnixMilliseconds(std::int64_t milliseconds);

struct NativeUserProfile {
    std::string id, name, displayName, title, iconImageUri, hiResImageUri;

    // The quoted names are the keys looked up in the content, so they must match the stored data
    // even if a C++ member is renamed.
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("id", id);
        reader.Field("name", name);
        reader.Field("displayName", displayName);
        reader.Field("title", title);
        reader.Field("iconImageUri", iconImageUri);
        reader.Field("hiResImageUri", hiResImageUri);
    }
    std::string ToString() const;
};

// Numbers and enums have initializers, so a record that has not been read yet is defined: zero
// steps, Unlocked, Standart.
struct NativeAchievement {
    std::string id, name, description;
    std::int64_t xpValue = 0;
    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    std::int64_t lastUpdatedTimestamp = 0;
    int currentSteps = 0;
    int totalSteps = 0;
    std::string revealedImageUri, unlockedImageUri;

    // Computed on each call from lastUpdatedTimestamp; a record still at 0 gives the epoch, which
    // looks like a real date and not like a missing one.
    engine::DateTime LastReportedDate() const { return FromUnixMilliseconds(lastUpdatedTimestamp); }
    // A new member has to be added here as well as in the struct, or it keeps its default after
    // reading; ToString lists its fields separately.
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("id", id);
        reader.Field("name", name);
        reader.Field("description", description);
        reader.Field("xpValue", xpValue);
        reader.Field("state", state);
        reader.Field("type", type);
        reader.Field("lastUpdatedTimestamp", lastUpdatedTimestamp);
        reader.Field("currentSteps", currentSteps);
        reader.Field("totalSteps", totalSteps);
        reader.Field("revealedImageUri", revealedImageUri);
        reader.Field("unlockedImageUri", unlockedImageUri);
    }
    std::string ToString() const;
};

// score, timestampMillis and rank are 64-bit. Milliseconds since 1970 need that width, because a
// 32-bit count would run out after about 25 days.
struct NativeScore {
    std::int64_t score = 0;
    std::int64_t timestampMillis = 0;
    std::string displayScore, playerId;
    std::int64_t rank = 0;

    // Derived from timestampMillis on each call, so it follows any change to that field.
    engine::DateTime Date() const { return FromUnixMilliseconds(timestampMillis); }
    void ReadFields(engine::ContentReader& reader) {
        reader.Field("score", score);
        reader.Field("timestampMillis", timestampMillis);
        reader.Field("displayScore", displayScore);
        reader.Field("playerId", playerId);
        reader.Field("rank", rank);
    }
    std::string ToString() const;
};

}  // namespace Modules::General::Abstraction::GooglePlayGameServices
