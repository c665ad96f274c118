/*
 * Writes colours as hexadecimal text and reads them back from "#" digits or a colour name. Both
 * directions go through Color32, so a float colour is rounded to byte steps on the way out.
 * Parsing treats the two notations as exclusive: a leading "#" rules out names, and digits without
 * it are not accepted.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdint>

#include "engine/base/HexDigit.h"
#include "engine/math/Color32.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// These values differ from some Color constants: "green" is half-bright here, and "lime" is the
// one equal to Color::Green(). The array size is written out, so it must grow with the list; a
// size larger than the list would leave blank entries.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 139, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

// Folds ASCII letters only and ignores the locale, which is enough for the names in the table.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Writes two digits even for small values (5 gives "05"), which keeps each channel at a fixed
// place in the text.
void AppendHex(std::string& out, std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}

}  // namespace

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    // Out-of-range channels are clamped by the byte conversion. Color(1, 0.5, 0) becomes 255, 128,
    // 0 and so "FF8000".
    const Color32 c(color);
    std::string out;
    out.reserve(6);
    AppendHex(out, c.r);
    AppendHex(out, c.g);
    AppendHex(out, c.b);
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    std::string out = ToHtmlStringRGB(color);
    AppendHex(out, Color32(color).a);
    return out;
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    const bool hasHash = !text.empty() && text.front() == '#';
    const std::string_view digits = hasHash ? text.substr(1) : text;

    std::array<int, 8> nibbles{};
    // The length limit must be settled before the loop, as it is what keeps i inside nibbles. A
    // negative digit value marks a character that isn't hexadecimal and ends the loop.
    bool allHex = hasHash && !digits.empty() && digits.size() <= nibbles.size();
    for (std::size_t i = 0; allHex && i < digits.size(); ++i) {
        nibbles[i] = HexDigitValue(digits[i]);
        allHex = nibbles[i] >= 0;
    }
    if (allHex) {
        // Alpha starts at 255 so that the three- and six-digit forms, which never write
        // channels[3], come out opaque.
        std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
        switch (digits.size()) {
            case 3:
            case 4:  // each digit doubled: "F80" is "FF8800"
                for (std::size_t i = 0; i < digits.size(); ++i) {
                    // Multiplying by 17 is n * 16 + n, the doubled digit: 8 gives 136 (0x88) and
                    // 15 gives 255.
                    channels[i] = static_cast<std::uint8_t>(nibbles[i] * 17);
                }
                break;
            case 6:
            case 8:
                for (std::size_t i = 0; i < digits.size() / 2; ++i) {
                    // Two digits per channel, high one first: "80" gives 8 * 16 + 0 = 128.
                    channels[i] = static_cast<std::uint8_t>(nibbles[2 * i] * 16 + nibbles[2 * i + 1]);
                }
                break;
            // Lengths 1, 2, 5 and 7 pass the digit check but fit no form, so they are rejected
            // here.
            default:
                allHex = false;
                break;
        }
        if (allHex) {
            color = Color(Color32(channels[0], channels[1], channels[2], channels[3]));
            return true;
        }
    }
    if (!hasHash) {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(named.name, text)) {
                color = Color(named.value);
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
