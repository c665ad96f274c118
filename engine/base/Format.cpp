/*
 * Expands a composite format string in a single left-to-right pass. FormatArgs copies literal
 * text, reads each item into an index, an alignment and a format spec, then has the chosen
 * argument append its own text straight to the output. Padding comes last, because the width of
 * that text is known only once it has been written. A bad item throws out of the loop, so the
 * caller gets either the whole result or an exception, not a partly filled string.
 */
#include "engine/base/Format.h"

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view spec) const {
    switch (_kind) {
        case Kind::Signed:
            // The value was widened to 64 bits when the argument was built, so its original byte
            // width travels with it.
            out += NumberText::FormatSigned(_signed, spec, _byteWidth);
            break;
        case Kind::Unsigned:
            out += NumberText::FormatUnsigned(_unsigned, spec);
            break;
        case Kind::Bool:
            out += _signed != 0 ? "True" : "False";
            break;
        case Kind::Char:
            out.push_back(static_cast<char>(_signed));
            break;
        case Kind::Double:
            out += NumberText::FormatDouble(_double, spec);
            break;
        case Kind::Float:
            // Floats are stored as doubles; that widening is exact, so narrowing here gives back
            // the original value.
            out += NumberText::FormatFloat(static_cast<float>(_double), spec);
            break;
        case Kind::Text:
            out += _text;
            break;
        case Kind::Custom:
            out += _thunk(_object, spec);
            break;
    }
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        // An item consumes its own closing brace further down, so a '}' seen here must be half of
        // a "}}" pair.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        std::size_t index = 0;
        bool hasIndex = false;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            hasIndex = true;
            // Checked after each digit, so a long run of digits is refused before the index can
            // overflow.
            if (index > 1000000) {
                throw FormatException(kBadFormat);
            }
            ++i;
        }
        while (i < n && format[i] == ' ') {
            ++i;
        }
        // Spaces may follow the index but not precede it: "{0 }" passes, while "{ 0}" and "{}"
        // fail here.
        if (!hasIndex) {
            throw FormatException(kBadFormat);
        }
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') {
                ++i;
            }
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            bool hasWidth = false;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                hasWidth = true;
                if (alignment > 1000000) {
                    throw FormatException(kBadFormat);
                }
                ++i;
            }
            if (!hasWidth) {
                throw FormatException(kBadFormat);
            }
            if (left) {
                alignment = -alignment;
            }
            while (i < n && format[i] == ' ') {
                ++i;
            }
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            const std::size_t start = ++i;
            // A '{' also ends the spec and then fails the check for '}' below, so a spec cannot
            // contain braces.
            while (i < n && format[i] != '}' && format[i] != '{') {
                ++i;
            }
            spec = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') {
            throw FormatException(kBadFormat);
        }
        ++i;
        if (index >= args.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
        }
        // Marks where this item's text begins, so padding can go before or after it. With 42,
        // "{0,5}" writes 2 bytes and inserts 3 spaces at the mark, while "{0,-5}" appends them.
        // Width is counted in bytes, and longer text is not cut.
        const std::size_t start = out.size();
        args[index].AppendTo(out, spec);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t written = out.size() - start;
        if (written < width) {
            if (alignment > 0) {
                out.insert(start, width - written, ' ');
            } else {
                out.append(width - written, ' ');
            }
        }
    }
    return out;
}

}  // namespace engine
