/*
 * Reports retention, play time and sessions once Initialize is called. Initialize tries the
 * retention event first, creates a timer object for play time, opens a session and then listens
 * for background changes; each change later closes or opens a session through the scheduler. The
 * subscription and the session start live in one static state, which Reset clears, and the static
 * entry at the end hands Reset to GameState.
 */
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonGameAnalyticsTracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/AnalyticsManager.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/CommonEvents.h"
#include "game/AnalyticsPlugin/Runtime/Scripts/Events/PlaytimeTimer.h"
#include "game/GeneralPlugin/Runtime/Scripts/Storage/CustomPreferences.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/Scheduler.h"
#include "game/GeneralPlugin/Runtime/ZkScripts/ZkApplicationStateRegister.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::Analytics {

using General::CustomPreferences;

namespace {

constexpr std::array<int, 5> RetentionsDays{1, 2, 3, 5, 7};

struct TrackerState {
    // Stays 0 until the first return to the foreground, so the first session is measured from
    // engine start-up rather than from Initialize.
    float sessionStartTimeInSeconds = 0;
    engine::Delegate<void(bool)> handler;
    bool subscribed = false;
};

TrackerState& S() {
    static TrackerState state;
    return state;
}

void OnApplicationEnteredBackground(bool entered) {
    // The move to the background is reported off the main thread: the length is taken now, the
    // events go out on the main thread (in report order).
    const float now = engine::Time::RealtimeSinceStartup();
    const auto scheduler = General::Scheduler::Instance();
    if (entered) {
        // Rounded down: a start at 100.5 and a move to the background at 143.3 give 42. The number
        // is captured by value, so a delay before the main thread runs the call does not lengthen
        // the session.
        const int seconds = static_cast<int>(std::floor(now - S().sessionStartTimeInSeconds));
        scheduler->CallMethodFromMainThread(&S(), [seconds] { CommonEvents::SendSessionFinish(seconds); });
    } else {
        scheduler->CallMethodFromMainThread(&S(), [now] {
            S().sessionStartTimeInSeconds = now;
            CommonEvents::SendSessionStart();
        });
    }
}

}  // namespace

engine::DateTime CommonGameAnalyticsTracker::FirstLaunchDate() {
    return CustomPreferences::GetDateTime(FirstLaunchKey, engine::DateTime::MinValue());
}

// Needs both 4 full hours since the launch and a listed calendar day. After a launch on the 1st at
// 22:00, 01:00 on the 2nd is 3 hours later and gives none; 03:00 is 5 hours later and 1.125 days
// after the launch date's midnight, so it gives 1. Day 4 is not listed and gives none.
std::optional<int> CommonGameAnalyticsTracker::CurrentRetentionDay(engine::DateTime now) {
    const engine::DateTime first = FirstLaunchDate();
    if (first == engine::DateTime::MinValue()) {
        return std::nullopt;
    }
    if ((now - first).TotalHours() < FirstDayRetentionHoursOffset) {
        return std::nullopt;
    }
    const int day = static_cast<int>(std::floor((now - first.Date()).TotalDays()));
    if (std::find(RetentionsDays.begin(), RetentionsDays.end(), day) == RetentionsDays.end()) {
        return std::nullopt;
    }
    return day;
}

void CommonGameAnalyticsTracker::TrySendRetentionEvent() {
    if (const auto day = CurrentRetentionDay(engine::DateTime::Now())) {
        const std::string name = "retention_" + std::to_string(*day);
        // The event's name doubles as the stored flag, so more starts on the same retention day
        // send nothing.
        if (!CustomPreferences::GetBool(name)) {
            if (const auto manager = AnalyticsManager::Instance()) {
                manager->SendEvent(name, {});
            }
            CustomPreferences::SetBool(name, true);
        }
        return;
    }
    // Stored only on a run that finds no date; overwriting it later would restart the day count.
    if (FirstLaunchDate() == engine::DateTime::MinValue()) {
        CustomPreferences::SetDateTime(FirstLaunchKey, engine::DateTime::Now(), true);
    }
}

void CommonGameAnalyticsTracker::Initialize() {
    TrySendRetentionEvent();

    engine::GameObject* holder = engine::GameObject::Create("PlaytimeTimer");
    engine::Object::DontDestroyOnLoad(holder);
    auto* timer = holder->AddComponent<PlaytimeTimer>();
    timer->OnPlaytimeShouldBeSent() += engine::Delegate<void(int)>(&CommonEvents::SendPlaytime);

    CommonEvents::SendSessionStart();

    // One subscription, also when the tracker starts again in the same process (a second boot).
    auto& state = S();
    if (state.subscribed) {
        General::ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(state.handler);
    }
    state.handler = General::ZkApplicationStateRegister::AddOnApplicationEnteredBackground(
        engine::Delegate<void(bool)>(&OnApplicationEnteredBackground));
    state.subscribed = true;
}

void CommonGameAnalyticsTracker::Reset() {
    auto& state = S();
    if (state.subscribed) {
        General::ZkApplicationStateRegister::RemoveOnApplicationEnteredBackground(state.handler);
    }
    // Comes after the removal, which needs the handler that this line wipes.
    state = TrackerState{};
    CommonEvents::ResetSession();
}

}  // namespace Modules::Analytics

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::Analytics::CommonGameAnalyticsTracker::Reset);

}  // namespace
