#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Modules::General::Utilities {

// Splits a deep link ("myapp://open/shop/item?id=5") into its path ("shop/item") and its query
// parameters. Never raises; missing parts give the empty text or nothing.
class DeepLinkParser {
public:
    // The text after the first slash that follows a letter, digit or underscore, up to "?" or the end.
    static std::string GetPathChunk(const std::string& link);
    static std::string GetFullPath(const std::string& link);
    // The path chunk split at every slash (empty pieces kept); nothing for an empty chunk.
    static std::optional<std::vector<std::string>> GetSplittedPath(const std::string& link);
    // Everything after the first "?".
    static std::string GetParametersChunk(const std::string& link);
    // Each "&"-separated piece split at its first "=" (a piece without one has an empty value; a
    // repeated key keeps the last value); nothing when there are no parameters.
    static std::optional<std::map<std::string, std::string>> GetAllParameters(const std::string& link);
    // The value of the parameter whose whole name is `parameterName` (taken literally), up to the
    // next "&"; the empty text when absent.
    static std::string GetParameterValue(const std::string& link, const std::string& parameterName);
};

}  // namespace Modules::General::Utilities
