#pragma once

#include <string>
#include <unordered_map>

namespace Modules::General {

// Facts fixed when the application was built, and the build-information text resource (a JSON
// object of strings) read once on first use.
class BuildInfo {
public:
    static constexpr const char* BuildNumberKey = "BuildNumber";
    static constexpr const char* BranchKey = "GitBranch";
    static constexpr const char* GitCommitHashKey = "GitCommitHash";
    static constexpr const char* BuildInfoFileResourcePath = "jenkins_build_info";

    // The engine's debug-build flag; false in the shipped configuration.
    static bool IsDebugBuild();
    static bool IsUaBuild() { return false; }
    static bool IsChinaBuild() { return false; }

    // Empty when the resource is missing; a malformed resource raises the JSON reader's error.
    static const std::unordered_map<std::string, std::string>& BuildInfoDictionary();
    // The value under the key, or the empty string.
    static std::string GetInfoByKey(const std::string& key);
};

}  // namespace Modules::General
