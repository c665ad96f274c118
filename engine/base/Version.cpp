/*
 * Turns dotted version text into integers and back. Parts missing from the text stay at -1 and are
 * left out again when the text is rebuilt.
 */
#include "engine/base/Version.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberText.h"

namespace engine {

Version Version::Parse(std::string_view text) {
    std::vector<std::string_view> parts;
    // Empty pieces are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty part,
    // which the count check refuses.
    for (std::size_t start = 0;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) {
        throw ArgumentException("Version string portion was too short or too long.", "input");
    }
    // "2.5" ends as {2, 5, -1, -1}. Refusing negative parts below keeps a parsed value from
    // passing for the -1 that marks an absent part.
    int values[4] = {0, 0, -1, -1};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        values[i] = NumberText::ParseInt32(parts[i]);
        if (values[i] < 0) {
            throw ArgumentOutOfRangeException("version",
                                              "Version's parameters must be greater than or equal to zero.");
        }
    }
    return Version{values[0], values[1], values[2], values[3]};
}

std::string Version::ToString() const {
    std::string text = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) {
        text += "." + std::to_string(Build);
        if (Revision >= 0) {
            text += "." + std::to_string(Revision);
        }
    }
    return text;
}

}  // namespace engine
