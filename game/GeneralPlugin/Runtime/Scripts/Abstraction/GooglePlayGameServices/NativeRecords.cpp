/*
 * Turns the native records into log text and their timestamps into dates. The three ToString
 * methods fill numbered placeholders, so the argument order must follow the numbers in the text.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/GooglePlayGameServices/NativeRecords.h"

#include "engine/base/Format.h"

namespace Modules::General::Abstraction::GooglePlayGameServices {

engine::DateTime FromUnixMilliseconds(std::int64_t milliseconds) {
    try {
        // Counts from the epoch, so 1000 gives one second past midnight. The cast to double loses
        // nothing up to 2^53 milliseconds, about 285,000 years.
        return engine::DateTime::UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
    } catch (const engine::Exception&) {
        // An engine exception from the addition is absorbed here, so one bad timestamp does not
        // stop the caller from reading a record.
        return engine::DateTime::UnixEpoch();
    }
}

std::string NativeUserProfile::ToString() const {
    return engine::Format(
        "[NativeUserProfile: id={0}, name={1}, displayName={2}, title={3}, iconImageUri={4}, "
        "hiResImageUri={5}]",
        id, name, displayName, title, iconImageUri, hiResImageUri);
}

std::string NativeAchievement::ToString() const {
    // The enums are cast to int, so a hidden incremental achievement prints state=2, type=1. The
    // timestamp is printed raw, not as a date.
    return engine::Format(
        "[NativeAchievement: id={0}, name={1}, description={2}, xpValue={3}, state={4}, type={5}, "
        "lastUpdatedTimestamp={6}, currentSteps={7}, totalSteps={8}, revealedImageUri={9}, "
        "unlockedImageUri={10}]",
        id, name, description, xpValue, static_cast<int>(state), static_cast<int>(type), lastUpdatedTimestamp,
        currentSteps, totalSteps, revealedImageUri, unlockedImageUri);
}

std::string NativeScore::ToString() const {
    return engine::Format(
        "[NativeScore: score={0}, timestampMillis={1}, displayScore={2}, playerId={3}, rank={4}]", score,
        timestampMillis, displayScore, playerId, rank);
}

}  // namespace Modules::General::Abstraction::GooglePlayGameServices
