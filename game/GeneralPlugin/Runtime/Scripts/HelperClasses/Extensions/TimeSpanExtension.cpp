/*
 * Formats the hour, minute and second parts of a time span as clock text, padding with zeros where
 * a fixed layout is wanted.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/TimeSpanExtension.h"

#include "engine/base/Format.h"

std::string TimeSpanExtension::ToHHMMSS(const engine::TimeSpan& span) {
    if (span.Ticks() <= 0) {
        return "00:00:00";
    }
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToHHMM(const engine::TimeSpan& span) {
    if (span.Ticks() <= 0) {
        return "00:00";
    }
    return engine::Format("{0:D2}:{1:D2}", span.Hours(), span.Minutes());
}

std::string TimeSpanExtension::ToMMSS(const engine::TimeSpan& span) {
    if (span.Ticks() <= 0) {
        return "00:00";
    }
    return engine::Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToTimerString(const engine::TimeSpan& span) {
    // D2 is a minimum width, so long spans widen the first field: 2 h 5 min 7 s gives "125:07".
    return engine::Format("{0:D2}:{1:D2}", span.Hours() * 60 + span.Minutes(), span.Seconds());
}

std::string TimeSpanExtension::ToShortTimeString(const engine::TimeSpan& span) {
    // Days are folded into unpadded hours: 1 day 2 h 5 min 7 s gives "26:05:07".
    return engine::Format("{0}:{1:D2}:{2:D2}", span.Days() * 24 + span.Hours(), span.Minutes(),
                          span.Seconds());
}
