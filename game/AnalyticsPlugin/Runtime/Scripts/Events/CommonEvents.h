/*
 * Gives callers one set of static calls for reporting ads, sessions, levels, soft currency,
 * unlocks and play time, so no object has to be created or passed around.
 * CommonGameAnalyticsTracker drives the session calls from start-up and background changes, and
 * its PlaytimeTimer drives SendPlaytime. The session id and the stored counters are shared state,
 * so the order of calls matters: SessionId stays empty until a session has started. The aliases at
 * the end expose the same types in the Events namespace, not copies of them.
 */
#pragma once

#include <string>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AdModule.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AnalyticsParameters.h"

namespace Modules::Analytics {

// The common analytics events every game sends, each built here and sent through the analytics
// manager (nothing is sent while none is registered), with the stored counters behind the
// milestone events and the current session id. Main thread only.
class CommonEvents {
public:
    enum class LevelResult { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };
    enum class UnlockType {
        Free = 0,
        InApp = 1,
        Ads = 2,
        Progress = 3,
        Roulette = 4,
        DailyGift = 5,
        Other = 6
    };

    static constexpr int LevelsStep = 10;
    static constexpr int MaxLevelToSend = 200;
    static constexpr int SoftCurrencyChunkSize = 1000;
    static constexpr int AdsChunkSize = 5;
    // The strings are the storage keys themselves, mixed case included: changing one makes the
    // game read a key without a value, and an installed game's count starts over.
    static constexpr const char* ShownInterstitials = "analytics.shown_interstitials";
    static constexpr const char* ShownRewardedVideos = "analytics.shown_rewardedVideos";
    static constexpr const char* ShownInterstitialsAndRewardedVideos =
        "analytics.shown_interstitials_and_rewarded_videos";
    // Earned and spent amounts have separate keys, and each has its own chunk key besides the
    // total, so the four values cannot overwrite one another.
    static constexpr const char* EarnedSoftCurrency = "analytics.earned_soft_currency";
    static constexpr const char* EarnedSoftCurrencyChunks = "analytics.earned_soft_currency_chunks";
    static constexpr const char* SpentSoftCurrency = "analytics.spent_soft_currency";
    static constexpr const char* SpentSoftCurrencyChunks = "analytics.spent_soft_currency_chunks";
    static constexpr const char* UnlockedSkins = "analytics.unlocked_skins";
    static constexpr const char* UnlockedMiniGames = "analytics.unlocked_mini_games";

    static const std::vector<int>& LevelsToSend();

    static void SendAdRequest(const std::string& serviceName, const std::string& adModule,
                              const std::string& adIdentifier, int adCounter);
    // The int delay comes before the result type here, while SendAdShow takes the result type
    // first. Neighbouring strings can be swapped without a compile error, so check the order at
    // each call.
    static void SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                              const std::string& responseResultType, const std::string& errorDescription,
                              const std::string& adIdentifier, int adCounter);
    static void SendAdShow(const std::string& serviceName, const std::string& adModule,
                           const std::string& responseResultType, int delay,
                           const std::string& errorDescription, const std::string& adIdentifier,
                           const std::string& placement, int adCounter);
    static void SendAdClick(const std::string& serviceName, const std::string& adModule,
                            const std::string& adIdentifier, const std::string& placement);
    static void SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                             const std::string& adIdentifier);
    static void SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                        bool adAvailabilityStatus, const std::string& adPlacement,
                                        const std::string& errorDescription, int adCounter);
    static void SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                   const std::string& adIdentifier, float revenue);
    static void SendAdShowOptimizationEvent(General::Abstraction::AdModule adModule);
    static void SendSessionStart();
    // Expects the length already measured in whole seconds; the tracker rounds 42.8 down to 42
    // before calling.
    static void SendSessionFinish(int sessionLengthInSeconds);
    static void SendLevelStart(int levelNumber, const std::string& levelId,
                               const General::Abstraction::EventParameters& optionalParameters = {});
    static void SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                                const std::string& levelId,
                                const General::Abstraction::EventParameters& optionalParameters = {});
    static void SendMatchesCount(int levelNumber);
    static void SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId);
    // Three ints in a row, level, sub-level and then seconds, so a swap compiles silently. The
    // result uses the same LevelResult as a whole level.
    static void SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                   LevelResult matchResult, const std::string& levelId);
    // Still callable, but each use draws a compiler warning, which stops a build that treats
    // warnings as errors.
    [[deprecated("Unlocks are counted by SendSkinUnlocking and SendMiniGameUnlock")]] static void
    SendUnlockContent(int levelNumber, UnlockType unlockType, const std::string& contentCategory,
                      const std::string& contentName);
    static void SendEarnedSoftCurrency(int amount);
    static void SendSpentSoftCurrency(int amount);
    static void SendSkinUnlocking();
    static void SendMiniGameUnlock();
    // Takes the running total, not the minutes since the last call: PlaytimeTimer passes 5 at 300
    // stored seconds and 10 at 600. It is bound as a void(int) delegate, so the signature has to
    // stay.
    static void SendPlaytime(int minutes);

    // The current session id; empty until the first session start.
    static const std::string& SessionId();
    // The millisecond part of the local time.
    static std::string GetEventIdParam();
    // "True" or "False"; the enumerations' names.
    static std::string BoolText(bool value);
    static std::string NameOf(LevelResult value);
    static std::string NameOf(UnlockType value);
    // Forgets the session id (tests).
    static void ResetSession();
};

}  // namespace Modules::Analytics

namespace Modules::Analytics::Events {
using CommonEvents = Modules::Analytics::CommonEvents;
using LevelResult = Modules::Analytics::CommonEvents::LevelResult;
}  // namespace Modules::Analytics::Events
