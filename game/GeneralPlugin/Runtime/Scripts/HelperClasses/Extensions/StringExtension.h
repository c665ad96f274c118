#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// String cleaning, invariant-culture parsing and short number forms of the SDK runtime.
class StringExtension {
public:
    static constexpr char UNDERSCORE_SYMBOL = '_';
    static constexpr int STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT = 5;
    static constexpr char ASCII_NL = '\n';
    static constexpr char ASCII_WS = ' ';

    static bool IsNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

    static int ParseInt(std::string_view text, int defaultValue);
    static float ParseFloat(std::string_view text, float defaultValue);
    static std::uint16_t ParseUShort(std::string_view text, std::uint16_t defaultValue);

    static std::string RemoveChars(std::string_view text, char removed);
    static std::string RemoveCharsNewline(std::string_view text) { return RemoveChars(text, ASCII_NL); }
    static std::string RemoveCharsWhiteSpace(std::string_view text) { return RemoveChars(text, ASCII_WS); }
    // Keeps characters from code 32 up and the newline; drops every other control character.
    static std::string RemoveCharsControl(std::string_view text);
    // PascalCase -> pascal_case; every capital but a leading one gets an underscore (ID -> i_d).
    static std::string PascalToSnakeCase(std::string_view text);
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                             std::string_view replace);
    static int IndexOf(std::string_view text, const std::function<bool(char)>& predicate);
    static int LastIndexOf(std::string_view text, const std::function<bool(char)>& predicate);
    // Every run of four or more digits becomes a truncated "k" or "M" form: 1234 -> 1.2k,
    // 123456 -> 123k, 1234567 -> 1.2M.
    static std::string GetShortNumberForm(std::string_view text);
};
