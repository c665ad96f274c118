/*
 * Sorts request URLs by plain text tests on their scheme and turns file URLs into local paths,
 * with no general URL parser behind it.
 */
#include "engine/net/WebUrl.h"

#include <cctype>

#include "engine/base/HexDigit.h"

namespace engine {

namespace {

// Only text is lowered, so prefix must be given in lower case; a capital in it would match
// nothing.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string WebUrl::MapStreamingAssetUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "jar:file:")) {
        return std::string(url);
    }
    std::string mapped(url.substr(4));
    if (std::size_t bang = mapped.find("!/"); bang != std::string::npos) {
        mapped.erase(bang, 1);
    }
    return mapped;
}

bool WebUrl::IsFileUrl(std::string_view url) {
    return StartsWithNoCase(url, "file:");
}

std::string WebUrl::FilePath(std::string_view fileUrl) {
    // Call only when IsFileUrl holds: the five characters of "file:" are cut without a check.
    std::string_view rest = fileUrl.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        if (StartsWithNoCase(rest, "localhost/")) {
            // Nine characters are "localhost" alone; its slash stays as the root of the path.
            rest.remove_prefix(9);
        }
    }
    return std::string(rest);
}

std::string WebUrl::PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, while a trailing "%4"
        // is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = HexDigitValue(text[i + 1]);
            int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

}  // namespace engine
