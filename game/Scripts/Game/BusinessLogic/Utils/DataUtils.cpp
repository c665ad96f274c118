/*
 * Reads, repairs and wipes the player's save files. Load turns one file into a JSON object plus a
 * status and converts standard exceptions into the Unreadable status, so callers still get an
 * object. GetFileData runs it over the repository set in order and merges the results under one
 * root key. RemoveFileData resets the same set, but must first let pending saves finish.
 */
#include "game/Scripts/Game/BusinessLogic/Utils/DataUtils.h"

#include <ctime>
#include <stdexcept>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Base/PlayerContextService.h"
#include "game/Scripts/Game/BusinessLogic/Base/Repositories.h"

namespace Game::BusinessLogic::Utils {

namespace {

constexpr const char* LogTag = "[PlayerContext] ";

// Not derived from the JSON library's exception, so Load can report it separately.
class TooDeep : public std::runtime_error {
public:
    TooDeep() : std::runtime_error("nesting too deep") {}
};

engine::Json Parse(const std::string& text) {
    return engine::Json::parse(text, [](int depth, engine::Json::parse_event_t, engine::Json&) {
        // Runs during parsing, so too deep a file is dropped midway: depth 64 passes, 65 throws.
        if (depth > DataUtils::MaxDepth) {
            throw TooDeep();
        }
        return true;
    });
}

}  // namespace

std::string DataUtils::DefaultSaveDirectory() {
    return engine::ApplicationPaths::PersistentDataPath();
}

std::string DataUtils::GetPath(const std::string& fileName) {
    return engine::Path::Combine(DefaultSaveDirectory(), fileName);
}

DataUtils::LoadedFile DataUtils::Load(const std::string& fileName) {
    LoadedFile result;
    const std::string path = GetPath(fileName);
    try {
        const std::string directory = DefaultSaveDirectory();
        if (!engine::Directory::Exists(directory)) {
            engine::Directory::CreateDirectory(directory);
        }
        engine::File::RemoveStaleTemporaries(path);
        if (!engine::File::Exists(path)) {
            // A missing file is normal on first launch; the result keeps its default empty object.
            engine::File::WriteAllTextAtomic(path, "{}");
            result.status = LoadStatus::Created;
            return result;
        }
        const std::string text = engine::File::ReadAllText(path);
        std::string problem;
        try {
            result.content = Parse(text);
            // Valid JSON such as [] or 3 is still rejected, because the merge needs objects.
            if (!result.content.is_object()) {
                problem = "its root is not an object";
            }
        } catch (const TooDeep&) {
            problem = "it is nested too deeply";
        } catch (const engine::Json::exception& error) {
            problem = engine::LogText::DescribeJsonError(error);
        }
        if (problem.empty()) {
            return result;
        }
        // Drops a parsed non-object root; in GetFileData's merge it would replace the whole tree.
        result.content = engine::Json::object();
        // Must come before the "{}" write below, which would otherwise destroy the damaged
        // content. If setting aside throws, the outer handler runs and that write is never
        // reached.
        result.setAsidePath = engine::DamagedFile::SetAside(path);
        result.status = LoadStatus::SetAside;
        engine::Log::Warning(std::string(LogTag) + fileName + " does not parse (" + problem +
                             "); set aside as " + engine::Path::GetFileName(result.setAsidePath) +
                             ", starting from defaults");
        engine::File::WriteAllTextAtomic(path, "{}");
    } catch (const std::exception& error) {
        // An I/O failure: the run keeps its tree in memory and writes nothing over the file.
        result.content = engine::Json::object();
        result.status = LoadStatus::Unreadable;
        engine::Log::Error(std::string(LogTag) + fileName + " cannot be read (" +
                           engine::LogText::Escape(error.what()) + "); this run will not save it");
    }
    return result;
}

NodeData::RootDictionary DataUtils::GetFileData(const std::string& rootKey) {
    engine::Json merged = engine::Json::object();
    bool first = true;
    for (const auto& [repository, fileName] : Base::Repositories::repositorySet()) {
        auto loaded = Load(fileName);
        if (first) {
            merged = std::move(loaded.content);
            first = false;
        } else {
            // Later files win key by key, and a null removes the key: {"A":1,"B":2} patched with
            // {"B":3,"A":null} gives {"B":3}.
            merged.merge_patch(loaded.content);
        }
    }
    NodeData::RootDictionary root;
    root.Add(rootKey, std::move(merged));
    return root;
}

void DataUtils::RemoveFileData() {
    const auto context = Modules::General::Services::GetService<Base::IContextService>();
    // A queued save finishing after the wipe would bring old data back. A null or different
    // context skips the wait.
    if (auto* player = dynamic_cast<Base::PlayerContextService*>(context.get())) {
        player->DrainSaves();
    }
    for (const auto& [repository, fileName] : Base::Repositories::repositorySet()) {
        // Caught per file, so one failure does not keep the rest from being wiped.
        try {
            engine::File::WriteAllTextAtomic(GetPath(fileName), "{}");
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(LogTag) + "cannot wipe " + fileName + ": " +
                               engine::LogText::Escape(error.what()));
        }
    }
}

std::string DataUtils::CopyAside(const std::string& path) {
    const auto now = static_cast<std::time_t>(engine::DateTime::UtcNow().ToUnixTimeSeconds());
    std::tm parts{};
    // UTC, to match the Z in the stamp; with a four-digit year that is 16 characters plus the
    // terminator.
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    const std::string stem = path + ".corrupt-" + stamp;
    for (int n = 0;; ++n) {
        // Tries the plain name first, then "-1", "-2" and so on.
        const std::string candidate = n == 0 ? stem : stem + "-" + std::to_string(n);
        try {
            // With overwriting off, the copy itself detects a taken name, leaving no gap between a
            // check and the write.
            engine::File::Copy(path, candidate, false);
            return candidate;
        } catch (const engine::FileSystemException& error) {
            // Only a taken name is worth another try; other errors, or a collision at n = 100000,
            // go to the caller.
            if (error.Kind() != engine::IOErrorKind::AlreadyExists || n >= 100000) {
                throw;
            }
        }
    }
}

}  // namespace Game::BusinessLogic::Utils
