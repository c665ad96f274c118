/*
 * Decides which of two consent popups applies by comparing the current OS version with a target
 * version. Texts are parsed into four-number arrays, which compare from left to right, and the
 * target is turned back into text on request. Both popup checks use the same two values, so
 * exactly one of them is true at a time.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/AbTestPopupData.h"

#include <charconv>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Modules::General::Abstraction {

AbTestPopupData::AbTestPopupData() : targetIosVersion(ParseVersion(DefaultTargetIosVersion)) {}

std::string AbTestPopupData::AttPopupTargetIosVersion() const {
    return VersionText(targetIosVersion);
}

void AbTestPopupData::SetAttPopupTargetIosVersion(std::string_view value) {
    // ParseVersion finishes before the assignment, so an exception leaves the old target in place.
    targetIosVersion = ParseVersion(value);
}

bool AbTestPopupData::IsShowAttPopup() const {
    // Array comparison goes part by part: {14, 4, -1, -1} is below {14, 5, -1, -1}, and {14, 5, 0,
    // -1} is above it because 0 beats the -1 of a missing part.
    return CurrentIosVersion() >= targetIosVersion;
}

bool AbTestPopupData::IsShowGdprPopup() const {
    return CurrentIosVersion() < targetIosVersion;
}

AbTestPopupData::Version AbTestPopupData::CurrentIosVersion() const {
    // Falls back to "1.0" while no current version is held. Against the default target "14.5" that
    // selects the data-protection popup.
    return currentIosVersion ? *currentIosVersion : ParseVersion(DefaultCurrentIosVersion);
}

// Splits at the dots, then checks and converts each piece. "14.5" gives {14, 5, -1, -1}, while
// "14" fails the part count and "14." fails on its empty second part.
AbTestPopupData::Version AbTestPopupData::ParseVersion(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) {
        throw engine::ArgumentException("Version string portion was too short or too long.", "input");
    }
    Version version{-1, -1, -1, -1};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        // Spaces, tabs and one leading plus sign are removed by hand because std::from_chars
        // accepts none of them.
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) {
            part.remove_prefix(1);
        }
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
            part.remove_suffix(1);
        }
        if (!part.empty() && part.front() == '+') {
            part.remove_prefix(1);
        }
        long long number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // Tested before the range check, so a huge number followed by letters is a format error,
        // not an overflow. Comparing end with the end of the part rejects trailing characters such
        // as "5b".
        if (part.empty() || error == std::errc::invalid_argument || end != part.data() + part.size()) {
            throw engine::FormatException("Input string was not in a correct format.");
        }
        if (error == std::errc::result_out_of_range || number > 2147483647LL || number < -2147483648LL) {
            throw engine::OverflowException("Value was either too large or too small for an Int32.");
        }
        // Negative parts must be refused, since -1 marks a missing part in the array.
        if (number < 0) {
            throw engine::ArgumentOutOfRangeException(
                "version", "Version's parameters must be greater than or equal to zero.");
        }
        version[i] = static_cast<int>(number);
    }
    return version;
}

std::string AbTestPopupData::VersionText(const Version& version) {
    std::string text;
    // Stops at the first missing part, so {14, 5, -1, -1} becomes "14.5" and {14, 5, 0, -1}
    // becomes "14.5.0".
    for (int part : version) {
        if (part < 0) {
            break;
        }
        if (!text.empty()) {
            text += '.';
        }
        text += std::to_string(part);
    }
    return text;
}

}  // namespace Modules::General::Abstraction
