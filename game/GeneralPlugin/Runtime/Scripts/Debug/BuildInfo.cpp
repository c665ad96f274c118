/*
 * Loads the build-information text once, turns its JSON object into a string map and answers
 * lookups from that map. The debug flag takes another path and comes straight from the engine.
 */
#include "game/GeneralPlugin/Runtime/Scripts/Debug/BuildInfo.h"

#include <mutex>

#include "engine/base/Json.h"
#include "engine/scene/Application.h"
#include "engine/storage/Resources.h"
#include "engine/storage/TextAsset.h"

namespace Modules::General {

namespace {

std::unordered_map<std::string, std::string> ReadBuildInfo() {
    std::unordered_map<std::string, std::string> info;
    auto asset = engine::Resources::Load<engine::TextAsset>(BuildInfo::BuildInfoFileResourcePath);
    if (!asset) {
        return info;
    }
    const engine::Json document = engine::Json::parse(asset->Text());
    for (const auto& [key, value] : document.items()) {
        info.emplace(key, value.get<std::string>());
    }
    return info;
}

}  // namespace

bool BuildInfo::IsDebugBuild() {
    return engine::Application::IsDebugBuild();
}

const std::unordered_map<std::string, std::string>& BuildInfo::BuildInfoDictionary() {
    // Initialised once, even with several threads calling. A missing resource is kept as an empty
    // map, while an exception leaves the static unset, so the next call reads again.
    static const std::unordered_map<std::string, std::string> info = ReadBuildInfo();
    return info;
}

std::string BuildInfo::GetInfoByKey(const std::string& key) {
    const auto& info = BuildInfoDictionary();
    auto found = info.find(key);
    // A missing key and a key with an empty value give the same result.
    return found != info.end() ? found->second : std::string();
}

}  // namespace Modules::General
