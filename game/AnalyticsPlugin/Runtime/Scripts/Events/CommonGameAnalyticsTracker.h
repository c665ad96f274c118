#pragma once

#include <optional>

#include "engine/base/DateTime.h"

namespace Modules::Analytics {

// The game-independent events: retention on the listed days after the first launch, play time, and
// a session from each start or return to the foreground until the next move to the background.
// Started once per run by the analytics processor.
class CommonGameAnalyticsTracker {
public:
    static constexpr int FirstDayRetentionHoursOffset = 4;
    static constexpr const char* RetentionEventFormat = "retention_{0}";
    static constexpr const char* FirstLaunchKey = "first_launch";

    static void Initialize();
    // The local date and time of the first launch; the minimum date while none is stored.
    static engine::DateTime FirstLaunchDate();
    // The retention day of now after the stored first launch: one of 1, 2, 3, 5, 7, or none.
    static std::optional<int> CurrentRetentionDay(engine::DateTime now);
    static void TrySendRetentionEvent();

    // Unsubscribes and forgets the session start (tests).
    static void Reset();
};

}  // namespace Modules::Analytics
