#pragma once

#include <string>

#include "engine/base/Json.h"
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Utils {

// The player files in the persistent data folder: loading them at start-up (creating a missing
// file as "{}", removing temporaries of killed writes, setting aside what does not parse) and
// wiping them.
class DataUtils {
public:
    enum class LoadStatus {
        Loaded,      // the file parsed as an object
        Created,     // there was no file: "{}" was written
        SetAside,    // it did not parse, or its root was no object: moved aside, "{}" written
        Unreadable,  // it could not be read for an I/O reason: left alone, nothing may be written over it
    };

    struct LoadedFile {
        engine::Json content = engine::Json::object();
        LoadStatus status = LoadStatus::Loaded;
        std::string setAsidePath;
    };

    // Deeper JSON than this does not parse (a player file is a few levels deep).
    static constexpr int MaxDepth = 64;

    // Always the application's persistent data folder (never the working folder).
    static std::string DefaultSaveDirectory();
    static std::string GetDirectory() { return DefaultSaveDirectory(); }
    static std::string GetPath(const std::string& fileName);

    static LoadedFile Load(const std::string& fileName);
    // "Root" -> the content of every repository file, later ones merged into the first.
    static NodeData::RootDictionary GetFileData(const std::string& rootKey);

    // Lets the save thread finish its queued passes, then writes "{}" into every repository file.
    static void RemoveFileData();

    // Copies the file to "<path>.corrupt-<yyyyMMddTHHmmssZ>" ("-n" when taken), never replacing
    // anything; the original stays. Returns the copy's path.
    static std::string CopyAside(const std::string& path);
};

}  // namespace Game::BusinessLogic::Utils
