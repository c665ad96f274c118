/*
 * Parses numbers with a fallback value, and filters, rewrites or searches text. The parsers hand
 * back the caller's default when the text gives no usable number, so a caller can't tell that case
 * from a parsed value equal to the default. The text functions build new strings and work on
 * single bytes, so in UTF-8 text an index counts bytes, not characters.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/StringExtension.h"

#include <cctype>
#include <limits>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberText.h"

int StringExtension::ParseInt(std::string_view text, int defaultValue) {
    return engine::NumberText::TryParseInt32(text).value_or(defaultValue);
}

float StringExtension::ParseFloat(std::string_view text, float defaultValue) {
    try {
        // Overflow is raised as an exception rather than returned as an empty result, so it needs
        // the catch below to end in the same default.
        return engine::NumberText::TryParseFloat(text, true).value_or(defaultValue);
    } catch (const engine::OverflowException&) {
        return defaultValue;
    }
}

std::uint16_t StringExtension::ParseUShort(std::string_view text, std::uint16_t defaultValue) {
    const std::optional<std::int32_t> value = engine::NumberText::TryParseInt32(text);
    // Parsing as 32-bit first lets the range be tested before the cast: 65535 passes, while 65536
    // and -1 give the default instead of wrapping to 0 and 65535.
    if (!value || *value < 0 || *value > std::numeric_limits<std::uint16_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::uint16_t>(*value);
}

std::string StringExtension::RemoveChars(std::string_view text, char removed) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != removed) {
            result += c;
        }
    }
    return result;
}

std::string StringExtension::RemoveCharsControl(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 128 up are negative; without the cast they would count
        // as below 32 and UTF-8 text would lose them.
        if (static_cast<unsigned char>(c) >= 32 || c == ASCII_NL) {
            result += c;
        }
    }
    return result;
}

// Reads from the end, writing each capital in lower case and then its underscore, so the final
// reversal puts the underscore in front: "MyId" is collected as "di_ym" and returned as "my_id".
std::string StringExtension::PascalToSnakeCase(std::string_view text) {
    std::string reversed;
    reversed.reserve(text.size() + STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT);
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (std::isupper(static_cast<unsigned char>(c)) != 0) {
            reversed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (i != 0) {
                reversed += UNDERSCORE_SYMBOL;
            }
        } else {
            reversed += c;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::string StringExtension::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    // An empty `find` matches at the end of the source, so `replace` is then appended.
    const std::size_t at = source.rfind(find);
    if (at == std::string_view::npos) {
        return std::string(source);
    }
    std::string result(source.substr(0, at));
    result += replace;
    result += source.substr(at + find.size());
    return result;
}

int StringExtension::IndexOf(std::string_view text, const std::function<bool(char)>& predicate) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (predicate(text[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int StringExtension::LastIndexOf(std::string_view text, const std::function<bool(char)>& predicate) {
    // The counter is compared before it is decremented, so index 0 is still visited and empty text
    // falls through to -1.
    for (std::size_t i = text.size(); i-- > 0;) {
        if (predicate(text[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string StringExtension::GetShortNumberForm(std::string_view text) {
    std::string result(text);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t end = result.size();
    // From the back, so rewriting a run leaves the positions of earlier runs valid.
    while (end > 0) {
        if (!isDigit(result[end - 1])) {
            --end;
            continue;
        }
        std::size_t start = end;
        while (start > 0 && isDigit(result[start - 1])) {
            --start;
        }
        const std::size_t length = end - start;
        if (length >= 4) {
            // Runs of seven digits or more all use M, however long: 1234567890 becomes 1234M.
            const std::size_t dropped = length <= 6 ? 3 : 6;
            const std::size_t kept = length - dropped;
            std::string shortForm = result.substr(start, kept);
            // One decimal is shown when at most two digits are kept and the next is not 0: 12345
            // gives 12.3k, 12045 gives 12k. Digits are cut, not rounded, so 1999 gives 1.9k.
            if (kept <= 2 && result[start + kept] != '0') {
                shortForm += '.';
                shortForm += result[start + kept];
            }
            shortForm += length <= 6 ? 'k' : 'M';
            result.replace(start, length, shortForm);
        }
        end = start;
    }
    return result;
}
