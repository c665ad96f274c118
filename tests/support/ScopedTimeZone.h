#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tobble::testing {

// Sets the process's time zone (TZ, e.g. "Asia/Tokyo" or "UTC") for its lifetime and puts the old
// one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) {
            previous = old;
        }
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous) {
            ::setenv("TZ", previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace tobble::testing
