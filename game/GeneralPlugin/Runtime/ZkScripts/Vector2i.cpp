/*
 * Parses, measures, compares and prints a pair of 32-bit integers, widening to 64 bits where a
 * difference could overflow.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/Vector2i.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/base/NumberText.h"

Vector2i::Vector2i(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(' ', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Skipping empty pieces makes a run of spaces act as one separator, so the "3  -4" written
        // by ToString splits into 3 and -4.
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (pieces.size() != 2) {
        return;
    }
    x = engine::NumberText::TryParseInt32(pieces[0]).value_or(0);
    y = engine::NumberText::TryParseInt32(pieces[1]).value_or(0);
}

std::int32_t Vector2i::Distance(const Vector2i& first, const Vector2i& second) {
    // Subtracting in 64 bits avoids overflow: (1, 2) to (4, -2) gives 3 + 4 = 7. A sum beyond 32
    // bits wraps, so 4294967295 becomes -1.
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(first.x) - second.x);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(first.y) - second.y);
    return Wrap(dx + dy);
}

bool Vector2i::Equals(const std::any& other) const {
    // The pointer form of any_cast yields null for an empty any or another type instead of
    // throwing.
    const auto* vector = std::any_cast<Vector2i>(&other);
    return vector != nullptr && *vector == *this;
}

std::string Vector2i::ToString() const {
    return std::to_string(x) + "  " + std::to_string(y);
}
