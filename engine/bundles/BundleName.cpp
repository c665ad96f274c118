/*
 * Decides whether a bundle name is acceptable by checking its total length, then each
 * slash-separated segment and its characters.
 */
#include "engine/bundles/BundleName.h"

namespace engine {
namespace {

// Explicit ranges keep the answer independent of the locale and refuse every non-ASCII byte.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

}  // namespace

bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > MaxBundleNameBytes) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes the size itself so that the empty segment after a trailing slash, as in
    // "a/", is still examined and refused.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            if (!IsNameCharacter(c)) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

}  // namespace engine
