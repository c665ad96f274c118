#pragma once

#include <string>

namespace engine {

// Where the application keeps and finds its files. The persistent-data and cache folders follow
// the XDG base directories of the user (".../Tobble"); content comes from the installed content
// folder. Every root can be pointed elsewhere, which is how tests isolate themselves; ResetToDefaults
// undoes that.
class ApplicationPaths {
public:
    // The two writable folders exist once their path has been asked for.
    // Player data that must survive restarts: $XDG_DATA_HOME/Tobble, else ~/.local/share/Tobble.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Data that may be thrown away at any time: $XDG_CACHE_HOME/Tobble, else ~/.cache/Tobble.
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    // The application's read-only data folder: the content folder ($TOBBLE_CONTENT_DIR when set,
    // else the one the build was made from).
    static std::string DataPath();
    static void SetDataPath(std::string path);

    // Assets loaded by resource path: DataPath()/Resources unless set.
    static std::string ResourcesPath();
    static void SetResourcesPath(std::string path);

    // Assets the build makes (the synthesised sounds), read where ResourcesPath() has no such
    // file: the build tree's content/Resources ($TOBBLE_GENERATED_RESOURCES_DIR when set) unless set.
    static std::string GeneratedResourcesPath();
    static void SetGeneratedResourcesPath(std::string path);

    // Files read as they are, by file path: DataPath()/StreamingAssets unless set.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // Stands in for the editor's project folder, so that files the game keeps "in the project"
    // (editor-only paths like "Assets/Plugins/...") land in a scratch folder instead of the working
    // folder: TemporaryCachePath()/Project unless set. Created on first use.
    static std::string ProjectPath();
    static void SetProjectPath(std::string path);

    static void ResetToDefaults();
};

}  // namespace engine
