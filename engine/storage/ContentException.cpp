/*
 * Builds the one-line message that names the file, the key and the problem.
 */
#include "engine/storage/ContentException.h"

namespace engine {

namespace {

std::string Describe(const std::string& file, const std::string& key, const std::string& problem) {
    std::string where = key.empty() ? "at the top level" : "at key \"" + key + "\"";
    return "Malformed content in \"" + file + "\" " + where + ": " + problem;
}

}  // namespace

// The base is initialised first, so Describe reads both strings before they are moved into the
// members.
ContentException::ContentException(std::string file, std::string key, const std::string& problem)
    : JsonConversionException(Describe(file, key, problem)), _file(std::move(file)), _key(std::move(key)) {}

}  // namespace engine
