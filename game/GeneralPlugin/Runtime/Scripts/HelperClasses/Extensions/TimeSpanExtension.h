#pragma once

#include <string>

#include "engine/base/TimeSpan.h"

// Clock texts of time spans (notifications, the limited-time offer card).
class TimeSpanExtension {
public:
    // Hours part (days not shown), minutes, seconds; "00:00:00" when not positive.
    static std::string ToHHMMSS(const engine::TimeSpan& span);
    static std::string ToHHMM(const engine::TimeSpan& span);
    static std::string ToMMSS(const engine::TimeSpan& span);
    // Hours part x 60 + minutes, and seconds; days are not counted and the sign is not checked.
    static std::string ToTimerString(const engine::TimeSpan& span);
    // Days x 24 + hours part, minutes, seconds.
    static std::string ToShortTimeString(const engine::TimeSpan& span);
};
