/*
 * Damages a copy of a text in one of nine ways, giving parser tests malformed or extreme JSON.
 * Mutate draws a position, then the kind of damage. Each draw advances the shared generator, so a
 * result also depends on earlier calls.
 */
#include "tests/support/TextMutator.h"

#include <array>
#include <string_view>

namespace TobbleTestSupport {

namespace {

// The two bare separators stay last, because the value swap in Mutate leaves out the final two
// entries.
constexpr std::array<std::string_view, 16> Tokens{
    "null", "true", "0",  "-1",  "1e400", "2147483648",   "9223372036854775808",
    "\"\"", "[]",   "{}", "1.5", "-0",    "\"\xff\xfe\"", "\"2026-13-45T99:00:00Z\"",
    ",",    ":"};

}  // namespace

std::string TextMutator::Mutate(const std::string& text) {
    std::string result = text;
    // The end counts as a position, so at is valid for insert, erase and substr even in an empty
    // text.
    const std::size_t at = Below(result.size() + 1);
    switch (Below(9)) {
        case 0:  // flip a bit
            if (!result.empty()) {
                result[Below(result.size())] ^= static_cast<char>(1u << Below(8));
            }
            break;
        case 1:  // cut short
            result.resize(at);
            break;
        case 2:  // delete a span
            result.erase(at, Below(16) + 1);
            break;
        case 3:  // repeat a span
            result.insert(at, result.substr(at, Below(32) + 1));
            break;
        case 4:  // put a token in
            result.insert(at, Tokens[Below(Tokens.size())]);
            break;
        case 5: {  // swap the value after a colon for a token of another kind
            const std::size_t colon = result.find(':', at);
            if (colon != std::string::npos) {
                // The scan ignores quotes and nesting: in {"a":12,"b":3} from 0, colon is 4 and
                // end 7, replacing 12, but a comma inside a string would also stop it.
                std::size_t end = colon + 1;
                while (end < result.size() && result[end] != ',' && result[end] != '}' &&
                       result[end] != ']') {
                    ++end;
                }
                result.replace(colon + 1, end - colon - 1, Tokens[Below(Tokens.size() - 2)]);
            }
            break;
        }
        case 6: {  // deep nesting
            const std::size_t depth = 100 + Below(5000);
            result.insert(at, std::string(depth, '[') + std::string(depth, ']'));
            break;
        }
        case 7:  // a long string
            result.insert(at, "\"" + std::string(1000 + Below(100000), 'x') + "\"");
            break;
        default:  // a byte-order mark
            result.insert(0, "\xef\xbb\xbf");
            break;
    }
    return result;
}

}  // namespace TobbleTestSupport
