/*
 * Reads a JSON object into a static map once and answers lookups from it. Each lookup goes through
 * Parse, which returns at once after the first attempt, whether that attempt succeeded or not. The
 * text comes from a blocking web request or from a plain file, depending on the form of the path.
 * Reset is registered with the game state at static initialization, and it returns both the map
 * and the flag to their starting values.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/GUIDMapper.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "engine/base/NumberText.h"
#include "engine/base/Stopwatch.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/File.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"
#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PathUtils.h"
#include "game/Scripts/Basement/State/GameState.h"

namespace Modules::General::HelperClasses {

void GUIDMapper::Parse() {
    if (isParse) {
        return;
    }
    const engine::Stopwatch watch = engine::Stopwatch::StartNew();
    const std::string path =
        Utilities::PathUtils::AppendPathComponent(Utilities::PathUtils::GetDataRoot(), MappingFileName);
    std::string text;
    if (!ReadMappingText(path, text)) {
        CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
        // A failed attempt also counts as parsed, so later lookups find an empty map instead of
        // reading the disk and logging the error again.
        isParse = true;
        return;
    }
    // Filled locally and moved into place only after the whole document converts. If the second of
    // three values is a number, get throws and the first entry is discarded too, so no partial map
    // is ever visible.
    std::unordered_map<std::string, std::string> map;
    try {
        const engine::Json document = engine::Json::parse(text);
        for (const auto& [guid, assetPath] : document.items()) {
            map.emplace(guid, assetPath.get<std::string>());
        }
    } catch (const engine::Json::exception& error) {
        // A damaged mapping means no links resolve; it must not take the caller down with it.
        CustomDebug::LogError("GUIDMapper.Error can't read file : " + path + " (" + error.what() + ")");
        isParse = true;
        return;
    }
    guidMap = std::move(map);
    const double milliseconds = watch.Elapsed().TotalMilliseconds();
    CustomDebug::Log("GUIDMapper.Parse by : " + engine::NumberText::FormatDouble(milliseconds, "F10") +
                     " milliseconds for " + std::to_string(guidMap.size()));
    isParse = true;
}

bool GUIDMapper::ReadMappingText(const std::string& path, std::string& text) {
    if (path.find(Utilities::PathUtils::WWW_FILE_PREFIX) != std::string::npos) {
        // Inside a package the file is only reachable as a URL; the read is short and blocking.
        std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(path);
        request->Send();
        while (!request->IsDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checked only once the request is done; on failure the caller's text stays untouched.
        if (request->IsNetworkError() || request->IsHttpError()) {
            return false;
        }
        text = request->Text();
        return true;
    }
    if (!engine::File::Exists(path)) {
        return false;
    }
    // The file can exist and still fail to read, so the exception becomes the same false that a
    // missing file gives, and Parse logs one message for both.
    try {
        text = engine::File::ReadAllText(path);
    } catch (const engine::Exception&) {
        return false;
    }
    return true;
}

// Calling this early moves the cost of the read away from the first lookup.
void GUIDMapper::RuntimeInitialize() {
    if (!isParse) {
        Parse();
    }
}

std::optional<std::string> GUIDMapper::GUIDToAssetPath(std::string_view guid) {
    Parse();
    const auto found = guidMap.find(std::string(guid));
    if (found == guidMap.end()) {
        CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + std::string(guid));
        return std::nullopt;
    }
    return found->second;
}

void GUIDMapper::Reset() {
    guidMap.clear();
    // Must be cleared along with the map: left true, it would make the next Parse return at once
    // and every lookup miss.
    isParse = false;
}

}  // namespace Modules::General::HelperClasses

namespace {

// Forgotten with the rest of the game.
const Basement::GameState::Entry forgotten(Basement::GameState::Stage::Services,
                                           &Modules::General::HelperClasses::GUIDMapper::Reset);

}  // namespace
