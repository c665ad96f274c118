/*
 * Cuts deep links apart by plain text search, without decoding escapes. The path methods build on
 * GetPathChunk and the parameter methods on GetParametersChunk, with Split doing the separation
 * for both.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/DeepLinkParser.h"

#include <cctype>

namespace Modules::General::Utilities {

namespace {

// Keeps empty pieces: "a//b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result is never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

bool IsWordCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative char values, which non-ASCII
    // bytes can be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string DeepLinkParser::GetPathChunk(const std::string& link) {
    for (std::size_t i = 1; i < link.size(); ++i) {
        if (link[i] == '/' && IsWordCharacter(link[i - 1])) {
            const auto end = link.find('?', i + 1);
            return link.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        }
    }
    return {};
}

std::string DeepLinkParser::GetFullPath(const std::string& link) {
    return GetPathChunk(link);
}

std::optional<std::vector<std::string>> DeepLinkParser::GetSplittedPath(const std::string& link) {
    const auto chunk = GetPathChunk(link);
    if (chunk.empty()) {
        return std::nullopt;
    }
    return Split(chunk, '/');
}

std::string DeepLinkParser::GetParametersChunk(const std::string& link) {
    const auto mark = link.find('?');
    return mark == std::string::npos ? std::string() : link.substr(mark + 1);
}

std::optional<std::map<std::string, std::string>> DeepLinkParser::GetAllParameters(const std::string& link) {
    const auto chunk = GetParametersChunk(link);
    if (chunk.empty()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> parameters;
    for (const auto& piece : Split(chunk, '&')) {
        const auto equals = piece.find('=');
        if (equals == std::string::npos) {
            parameters[piece] = "";
        } else {
            // The last of repeated keys wins, and later equals signs stay in the value: "k=a=b"
            // stores "a=b" under "k".
            parameters[piece.substr(0, equals)] = piece.substr(equals + 1);
        }
    }
    return parameters;
}

std::string DeepLinkParser::GetParameterValue(const std::string& link, const std::string& parameterName) {
    for (const auto& piece : Split(GetParametersChunk(link), '&')) {
        const auto equals = piece.find('=');
        // The first match wins here, unlike in GetAllParameters: for "id=1&id=2" this returns "1"
        // and the map holds "2". A piece without an equals sign is passed over.
        if (equals != std::string::npos && piece.compare(0, equals, parameterName) == 0 &&
            equals == parameterName.size()) {
            return piece.substr(equals + 1);
        }
    }
    return {};
}

}  // namespace Modules::General::Utilities
