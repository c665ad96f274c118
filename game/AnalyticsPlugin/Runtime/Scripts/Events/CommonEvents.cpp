/*
 * Builds the game's standard analytics events from plain arguments and passes them to the
 * AnalyticsManager. Most methods assemble a parameter map of texts and hand it to Send; the
 * counting ones first update a number kept by the DataStateService and may then decide not to
 * send. The session id is shared by the whole process: SendSessionStart sets it and later events
 * copy it, so an event sent before the session starts carries an empty id.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataStateService.h"

namespace Modules::Analytics {

using General::Abstraction::ConversionParameters;
using General::Abstraction::EventParameters;

namespace {

// A function-level static is built on first use, so it is ready even for callers that run during
// static initialisation. It starts empty and is handed out by reference, which is how the methods
// below change it.
std::string& CurrentSessionId() {
    static std::string id;
    return id;
}

// Without a manager the event is dropped silently. Callers that count do so before this call, so
// their stored numbers move on regardless.
void Send(const std::string& name, const EventParameters& parameters) {
    if (const auto manager = AnalyticsManager::Instance()) {
        manager->SendEvent(name, parameters);
    }
}

// Runs after the fixed parameters have been set, so the caller's extras are applied last.
void AddOptional(EventParameters& parameters, const EventParameters& optionalParameters) {
    for (const auto& [key, value] : optionalParameters) {
        parameters.Set(key, value);
    }
}

// The current UTC time in the invariant culture's general form.
std::string SendTime() {
    return engine::DateTime::UtcNow().ToString("MM/dd/yyyy HH:mm:ss");
}

// A counter that was never stored reads as 0, so the first use needs no set-up.
int ReadCounter(const char* key) {
    return General::DataStateService::Instance()->Get<int>(key, 0);
}

void WriteCounter(const char* key, int value) {
    General::DataStateService::Instance()->Set<int>(key, value, true);
}

// Counts one more shown ad and sends its event at 1 and at every multiple of five.
void StepShownCounter(const char* key, const char* eventName) {
    // With a stored 0 the count becomes 1 and is sent; 2, 3 and 4 are only stored; a stored 4
    // gives 5, which is sent again.
    const int previous = ReadCounter(key);
    const int count = previous + 1;
    WriteCounter(key, count);
    if (previous == 0 || count % CommonEvents::AdsChunkSize == 0) {
        Send(eventName, EventParameters{{"count", std::to_string(count)}});
    }
}

// Adds to a running total and reports it only when it reaches a new whole chunk. Suppose a chunk
// were 100 and the total 250 with 2 chunks reported: adding 180 gives 430, so 4 chunks are stored
// and a single event says 400, although two limits were passed.
void SendCurrencyChunks(const char* totalKey, const char* chunksKey, const char* eventName, int amount) {
    // The sum is made in 64 bits and then clamped, so a total near the limit of int stays at the
    // limit and does not wrap to a negative number.
    const long long total = static_cast<long long>(ReadCounter(totalKey)) + amount;
    const int stored = static_cast<int>(std::clamp<long long>(total, INT32_MIN, INT32_MAX));
    WriteCounter(totalKey, stored);
    const int chunks = stored / CommonEvents::SoftCurrencyChunkSize;
    // Compares with the highest chunk already reported. If a negative amount lowers the total and
    // it climbs back later, the same chunk is not sent twice.
    if (ReadCounter(chunksKey) < chunks) {
        WriteCounter(chunksKey, chunks);
        Send(eventName, EventParameters{{"amount", std::to_string(static_cast<long long>(chunks) *
                                                                  CommonEvents::SoftCurrencyChunkSize)}});
    }
}

// Returns the number after the step, so the first call gives 1.
int StepCounter(const char* key) {
    const int count = ReadCounter(key) + 1;
    WriteCounter(key, count);
    return count;
}

// A missing member and one that is not a string both give empty text, so the caller can set the
// parameter without a check of its own.
std::string Member(const engine::Json& record, const char* name) {
    const auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Must stay in ascending order and not be empty: SendMatchesCount takes the last entry as the
// highest listed level and counts its steps from there.
const std::vector<int>& CommonEvents::LevelsToSend() {
    static const std::vector<int> levels{1, 3, 7, 10, 15, 20};
    return levels;
}

// Returns a reference to the live id, not a copy. A caller that keeps the reference sees the new
// text after the next start or reset.
const std::string& CommonEvents::SessionId() {
    return CurrentSessionId();
}

// From here until the next SendSessionStart, events carry an empty session id.
void CommonEvents::ResetSession() {
    CurrentSessionId().clear();
}

// Only the millisecond part of the local time, "0" to "999" without padding. It is a short tag and
// not a unique id, as events can share a value.
std::string CommonEvents::GetEventIdParam() {
    return std::to_string(engine::DateTime::Now().Millisecond());
}

// Spelled out because std::to_string would turn a bool into "1" or "0".
std::string CommonEvents::BoolText(bool value) {
    return value ? "True" : "False";
}

// The texts are literals, so renaming an enumerator does not change what is sent. The switch has
// no default, which lets compilers warn when a new enumerator is not handled; a value outside the
// enum falls through and is sent as its number.
std::string CommonEvents::NameOf(LevelResult value) {
    switch (value) {
        case LevelResult::Complete:
            return "Complete";
        case LevelResult::Fail:
            return "Fail";
        case LevelResult::Exit:
            return "Exit";
        case LevelResult::Reload:
            return "Reload";
        case LevelResult::Skip:
            return "Skip";
    }
    return std::to_string(static_cast<int>(value));
}

// Works like the overload above: fixed texts for known values, the plain number for others.
std::string CommonEvents::NameOf(UnlockType value) {
    switch (value) {
        case UnlockType::Free:
            return "Free";
        case UnlockType::InApp:
            return "InApp";
        case UnlockType::Ads:
            return "Ads";
        case UnlockType::Progress:
            return "Progress";
        case UnlockType::Roulette:
            return "Roulette";
        case UnlockType::DailyGift:
            return "DailyGift";
        case UnlockType::Other:
            return "Other";
    }
    return std::to_string(static_cast<int>(value));
}

// The event name is put together from the arguments, here and in the other ad events: "abc" and
// "banner" give "abc_banner_request". A change in either text therefore creates a new event name.
void CommonEvents::SendAdRequest(const std::string& serviceName, const std::string& adModule,
                                 const std::string& adIdentifier, int adCounter) {
    Send(serviceName + "_" + adModule + "_request", EventParameters{{"unit_id", adIdentifier},
                                                                    {"session_id", SessionId()},
                                                                    {"ad_counter", std::to_string(adCounter)},
                                                                    {"eventId", GetEventIdParam()}});
}

void CommonEvents::SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                                 const std::string& responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier, int adCounter) {
    Send(serviceName + "_" + adModule + "_answer", EventParameters{{"delay", std::to_string(delay)},
                                                                   {"unit_id", adIdentifier},
                                                                   {"status", responseResultType},
                                                                   {"error_description", errorDescription},
                                                                   {"session_id", SessionId()},
                                                                   {"ad_counter", std::to_string(adCounter)},
                                                                   {"eventId", GetEventIdParam()}});
}

// The send time is in UTC, while the event id and the session id come from the local clock, so the
// three cannot be compared directly.
void CommonEvents::SendAdShow(const std::string& serviceName, const std::string& adModule,
                              const std::string& responseResultType, int delay,
                              const std::string& errorDescription, const std::string& adIdentifier,
                              const std::string& placement, int adCounter) {
    Send(serviceName + "_" + adModule + "_show", EventParameters{{"delay", std::to_string(delay)},
                                                                 {"placement", placement},
                                                                 {"unit_id", adIdentifier},
                                                                 {"status", responseResultType},
                                                                 {"error_description", errorDescription},
                                                                 {"send_time", SendTime()},
                                                                 {"session_id", SessionId()},
                                                                 {"ad_counter", std::to_string(adCounter)},
                                                                 {"eventId", GetEventIdParam()}});
}

void CommonEvents::SendAdClick(const std::string& serviceName, const std::string& adModule,
                               const std::string& adIdentifier, const std::string& placement) {
    Send(serviceName + "_" + adModule + "_click",
         EventParameters{{"placement", placement}, {"unit_id", adIdentifier}, {"session_id", SessionId()}});
}

void CommonEvents::SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                                const std::string& adIdentifier) {
    Send(serviceName + "_" + adModule + "_expire",
         EventParameters{
             {"unit_id", adIdentifier}, {"delay", std::to_string(delay)}, {"session_id", SessionId()}});
}

// Carries no unit id, unlike the other ad events here; the check is described by its placement and
// its result.
void CommonEvents::SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                           bool adAvailabilityStatus, const std::string& adPlacement,
                                           const std::string& errorDescription, int adCounter) {
    Send(serviceName + "_" + adModule + "_availability_check",
         EventParameters{{"ad_availability_status", BoolText(adAvailabilityStatus)},
                         {"session_id", SessionId()},
                         {"placement", adPlacement},
                         {"error_description", errorDescription},
                         {"send_time", SendTime()},
                         {"ad_counter", std::to_string(adCounter)},
                         {"eventId", GetEventIdParam()}});
}

// One call can produce two events: the impression with its raw JSON goes out whenever there is a
// manager, and the "ad_impression" conversion follows only when the revenue is within range.
void CommonEvents::SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                      const std::string& adIdentifier, float revenue) {
    const auto manager = AnalyticsManager::Instance();
    if (!manager) {
        return;
    }
    manager->SendImpressionEvent("af_" + serviceName + "_ilrd_revenue", impressionJsonData, adIdentifier,
                                 revenue, SessionId());
    // Written as a negated range so that NaN is turned away too, since each comparison with NaN is
    // false. Both ends are allowed: 0 and 1 pass, while 1.5 sends only the impression above.
    if (!(revenue >= 0.0f && revenue <= 1.0f)) {
        return;
    }
    // Text that does not parse, or parses to something like a list, is replaced by an empty
    // object. The conversion is still sent then, with its revenue, and the fields read from the
    // record are blank.
    engine::Json record = engine::Json::object();
    try {
        record = engine::Json::parse(impressionJsonData);
        if (!record.is_object()) {
            record = engine::Json::object();
        }
    } catch (const std::exception&) {
        record = engine::Json::object();
    }
    ConversionParameters parameters;
    parameters.Set("ad_platform", serviceName);
    parameters.Set("ad_source", Member(record, "network_name"));
    parameters.Set("ad_unit_name", Member(record, "max_ad_unit_id"));
    parameters.Set("ad_format", Member(record, "ad_format"));
    // Stays a number while the other parameters are text; the conversion parameters accept both.
    parameters.Set("value", static_cast<double>(revenue));
    // The currency is fixed and nothing is converted here, so the revenue passed in is reported as
    // dollars.
    parameters.Set("currency", "USD");
    parameters.Set("placement", Member(record, "placement"));
    parameters.Set("network_placement", Member(record, "network_placement"));
    parameters.Set("waterfall_info_name", Member(record, "waterfall_info_name"));
    parameters.Set("waterfall_info_test_name", Member(record, "waterfall_info_test_name"));
    manager->SendConversionEvent("ad_impression", parameters);
}

// A shown ad steps two counters, its own and the combined one, each with its own sending rhythm.
// Starting from zero, three rewarded videos and then two interstitials bring the combined count to
// 5, which is sent, while the interstitial count of 2 is only stored.
void CommonEvents::SendAdShowOptimizationEvent(General::Abstraction::AdModule adModule) {
    using General::Abstraction::AdModule;
    if (adModule == AdModule::RewardedVideo) {
        StepShownCounter(ShownRewardedVideos, "rewarded_shown");
    } else if (adModule == AdModule::Interstitial) {
        StepShownCounter(ShownInterstitials, "interstitials_shown");
    } else {
        // Other ad kinds leave before the combined counter, so they do not shift its count.
        return;
    }
    StepShownCounter(ShownInterstitialsAndRewardedVideos, "interstitials_and_rewarded_shown");
}

// The new id is stored before the event is built, so "session_start" already carries it.
void CommonEvents::SendSessionStart() {
    // Milliseconds from 0001-01-01 to the local time, in fixed form with 17 decimals.
    const double milliseconds = static_cast<double>(engine::DateTime::Now().Ticks()) / 10000.0;
    // Today's value has 14 digits before the point; with the point, 17 decimals and the end mark
    // that is 33 characters, well within the buffer.
    char text[64];
    std::snprintf(text, sizeof(text), "%.17f", milliseconds);
    CurrentSessionId() = text;
    Send("session_start", EventParameters{{"session_id", SessionId()}});
}

// Leaves the session id in place, so events sent afterwards still belong to this session until a
// reset or a new start.
void CommonEvents::SendSessionFinish(int sessionLengthInSeconds) {
    Send("session_finish",
         EventParameters{{"time", std::to_string(sessionLengthInSeconds)}, {"session_id", SessionId()}});
}

void CommonEvents::SendLevelStart(int levelNumber, const std::string& levelId,
                                  const EventParameters& optionalParameters) {
    EventParameters parameters{{"level_number", std::to_string(levelNumber)}, {"session_id", SessionId()}};
    // An empty level id is left out and not sent as a blank parameter; the other level events do
    // the same.
    if (!levelId.empty()) {
        parameters.Set("level_id", levelId);
    }
    AddOptional(parameters, optionalParameters);
    Send("level_start", parameters);
}

// The result is sent as its name from NameOf, so a status reads "Complete" or "Fail" and not a
// number.
void CommonEvents::SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                                   const std::string& levelId, const EventParameters& optionalParameters) {
    EventParameters parameters{{"level_number", std::to_string(levelNumber)},
                               {"time", std::to_string(levelTimeInSeconds)},
                               {"status", NameOf(levelResult)},
                               {"session_id", SessionId()}};
    if (!levelId.empty()) {
        parameters.Set("level_id", levelId);
    }
    AddOptional(parameters, optionalParameters);
    Send("level_finish", parameters);
}

// Sends only for chosen levels, to keep the number of events low: the listed ones, and beyond the
// last of them each level that lies a whole number of steps further on, up to the maximum.
void CommonEvents::SendMatchesCount(int levelNumber) {
    const auto& listed = LevelsToSend();
    // The last listed level is 20. If the step were 5, level 25 would pass because 5 % 5 is 0, and
    // 27 would not because 7 % 5 is 2. The list decides alone for levels up to 20, so 5 is not
    // sent.
    const bool send = std::find(listed.begin(), listed.end(), levelNumber) != listed.end() ||
                      (levelNumber > listed.back() && levelNumber <= MaxLevelToSend &&
                       (levelNumber - listed.back()) % LevelsStep == 0);
    if (send) {
        Send("matches_count", EventParameters{{"count", std::to_string(levelNumber)}});
    }
}

// Identifies the part by two numbers, its own and that of the level it belongs to. No optional
// parameters are taken here, unlike SendLevelStart.
void CommonEvents::SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId) {
    EventParameters parameters{{"sublevel_number", std::to_string(subLevelNumber)},
                               {"level_number", std::to_string(levelNumber)},
                               {"session_id", SessionId()}};
    if (!levelId.empty()) {
        parameters.Set("level_id", levelId);
    }
    Send("sublevel_start", parameters);
}

void CommonEvents::SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                      LevelResult matchResult, const std::string& levelId) {
    EventParameters parameters{{"sublevel_number", std::to_string(subLevelNumber)},
                               {"time", std::to_string(matchTimeInSeconds)},
                               {"status", NameOf(matchResult)},
                               {"level_number", std::to_string(levelNumber)},
                               {"session_id", SessionId()}};
    if (!levelId.empty()) {
        parameters.Set("level_id", levelId);
    }
    Send("sublevel_finish", parameters);
}

void CommonEvents::SendUnlockContent(int levelNumber, UnlockType unlockType,
                                     const std::string& contentCategory, const std::string& contentName) {
    Send("unlock_content", EventParameters{{"level_number", std::to_string(levelNumber)},
                                           {"unlock_type", NameOf(unlockType)},
                                           {"category", contentCategory},
                                           {"name", contentName},
                                           {"session_id", SessionId()}});
}

// Earned and spent amounts have separate totals and chunk counters, so spending does not reduce
// what counts as earned.
void CommonEvents::SendEarnedSoftCurrency(int amount) {
    SendCurrencyChunks(EarnedSoftCurrency, EarnedSoftCurrencyChunks, "earned_soft_currency", amount);
}

void CommonEvents::SendSpentSoftCurrency(int amount) {
    SendCurrencyChunks(SpentSoftCurrency, SpentSoftCurrencyChunks, "spent_soft_currency", amount);
}

// The counter is stepped while the parameters are built, before Send looks for a manager. Each
// call sends, starting with "1", with no thinning as for shown ads.
void CommonEvents::SendSkinUnlocking() {
    Send("skins_unlocked", EventParameters{{"count", std::to_string(StepCounter(UnlockedSkins))}});
}

void CommonEvents::SendMiniGameUnlock() {
    Send("mini_games_unlocked", EventParameters{{"count", std::to_string(StepCounter(UnlockedMiniGames))}});
}

// Keeps no counter of its own: the caller's minutes go out unchanged under "count", and the event
// has no session id.
void CommonEvents::SendPlaytime(int minutes) {
    Send("playtime", EventParameters{{"count", std::to_string(minutes)}});
}

}  // namespace Modules::Analytics
