/*
 * Works out where the application's files live. Each getter hands a member pointer and a default
 * function to a shared helper, which returns the override if one is set and otherwise computes the
 * default afresh, so environment variables are consulted on each such call. Some defaults build on
 * another root's getter, and so follow an override of that root. The persistent, cache and project
 * folders are also created when they are read. All state sits in one mutex-guarded object.
 */
#include "engine/storage/ApplicationPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/storage/Path.h"

#ifndef TOBBLE_CONTENT_DIR
#define TOBBLE_CONTENT_DIR "content"
#endif
#ifndef TOBBLE_GENERATED_RESOURCES_DIR
#define TOBBLE_GENERATED_RESOURCES_DIR "generated/Resources"
#endif

namespace engine {

namespace {

constexpr const char* kApplicationFolder = "Tobble";

// An empty optional means the default applies. The created strings hold the path last passed to
// folder creation, so that reads do not touch the disk each time.
struct Overrides {
    std::mutex mutex;
    std::optional<std::string> persistent;
    std::optional<std::string> cache;
    std::optional<std::string> data;
    std::optional<std::string> resources;
    std::optional<std::string> generated;
    std::optional<std::string> streaming;
    std::optional<std::string> project;
    // The writable folders are created on first use, as the platform guarantees they exist.
    std::string createdPersistent;
    std::string createdCache;
    std::string createdProject;
};

// A local static is built on the first call, so the getters also work during the static
// initialisation of other files.
Overrides& State() {
    static Overrides overrides;
    return overrides;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // Without a usable HOME, the user database supplies the folder, and /tmp is the last resort.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/tmp";
}

// XDG says a relative value is invalid and must be ignored.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // With the variable set to /srv/d the result is /srv/d/Tobble; unset, empty or relative values
    // take the branch below.
    if (const char* value = std::getenv(variable); value != nullptr && Path::IsPathRooted(value)) {
        return Path::Combine(value, kApplicationFolder);
    }
    return Path::Combine(HomeFolder(), fallbackUnderHome, kApplicationFolder);
}

std::string Read(std::optional<std::string> Overrides::*field, std::string (*fallback)()) {
    Overrides& state = State();
    {
        // The lock must end before the fallback runs: DefaultResources, for one, calls DataPath,
        // which locks this same non-recursive mutex and would deadlock.
        std::lock_guard lock(state.mutex);
        if (const auto& value = state.*field) {
            return *value;
        }
    }
    return fallback();
}

std::string ReadWritable(std::optional<std::string> Overrides::*field, std::string Overrides::*created,
                         std::string (*fallback)()) {
    // Read takes the mutex itself, so it has to finish before the lock below.
    std::string path = Read(field, fallback);
    Overrides& state = State();
    std::lock_guard lock(state.mutex);
    // A new override differs from the recorded path, so its folder is made on the next read. The
    // path is recorded even if creation fails, so the attempt is not repeated for an unchanged
    // path.
    if (state.*created != path) {
        std::error_code ignored;  // a folder that cannot be made shows up as an error on first write
        std::filesystem::create_directories(path, ignored);
        state.*created = path;
    }
    return path;
}

void Write(std::optional<std::string> Overrides::*field, std::string path) {
    Overrides& state = State();
    std::lock_guard lock(state.mutex);
    state.*field = std::move(path);
}

std::string DefaultPersistent() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}
std::string DefaultCache() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}
std::string DefaultData() {
    if (const char* value = std::getenv("TOBBLE_CONTENT_DIR"); value != nullptr && *value != '\0') {
        return value;
    }
    return TOBBLE_CONTENT_DIR;
}
std::string DefaultResources() {
    return Path::Combine(ApplicationPaths::DataPath(), "Resources");
}
std::string DefaultProject() {
    // Asking for the cache root also creates it. With HOME=/home/u and nothing else set, this
    // gives /home/u/.cache/Tobble/Project.
    return Path::Combine(ApplicationPaths::TemporaryCachePath(), "Project");
}
std::string DefaultGenerated() {
    if (const char* value = std::getenv("TOBBLE_GENERATED_RESOURCES_DIR");
        value != nullptr && *value != '\0') {
        return value;
    }
    return TOBBLE_GENERATED_RESOURCES_DIR;
}
std::string DefaultStreaming() {
    return Path::Combine(ApplicationPaths::DataPath(), "StreamingAssets");
}

}  // namespace

std::string ApplicationPaths::PersistentDataPath() {
    return ReadWritable(&Overrides::persistent, &Overrides::createdPersistent, DefaultPersistent);
}
// Only stores the path; the folder is made when the getter next runs.
void ApplicationPaths::SetPersistentDataPath(std::string path) {
    Write(&Overrides::persistent, std::move(path));
}

std::string ApplicationPaths::TemporaryCachePath() {
    return ReadWritable(&Overrides::cache, &Overrides::createdCache, DefaultCache);
}
void ApplicationPaths::SetTemporaryCachePath(std::string path) {
    Write(&Overrides::cache, std::move(path));
}

std::string ApplicationPaths::DataPath() {
    return Read(&Overrides::data, DefaultData);
}
void ApplicationPaths::SetDataPath(std::string path) {
    Write(&Overrides::data, std::move(path));
}

std::string ApplicationPaths::ResourcesPath() {
    return Read(&Overrides::resources, DefaultResources);
}
void ApplicationPaths::SetResourcesPath(std::string path) {
    Write(&Overrides::resources, std::move(path));
}

std::string ApplicationPaths::GeneratedResourcesPath() {
    return Read(&Overrides::generated, DefaultGenerated);
}
void ApplicationPaths::SetGeneratedResourcesPath(std::string path) {
    Write(&Overrides::generated, std::move(path));
}

std::string ApplicationPaths::StreamingAssetsPath() {
    return Read(&Overrides::streaming, DefaultStreaming);
}
void ApplicationPaths::SetStreamingAssetsPath(std::string path) {
    Write(&Overrides::streaming, std::move(path));
}

std::string ApplicationPaths::ProjectPath() {
    return ReadWritable(&Overrides::project, &Overrides::createdProject, DefaultProject);
}
void ApplicationPaths::SetProjectPath(std::string path) {
    Write(&Overrides::project, std::move(path));
}

void ApplicationPaths::ResetToDefaults() {
    Overrides& state = State();
    std::lock_guard lock(state.mutex);
    state.persistent.reset();
    state.cache.reset();
    state.data.reset();
    state.resources.reset();
    state.generated.reset();
    state.streaming.reset();
    state.project.reset();
    // Forgetting the created paths makes the next read create the folders again, even where the
    // path is unchanged. Folders already on disk stay.
    state.createdPersistent.clear();
    state.createdCache.clear();
    state.createdProject.clear();
}

}  // namespace engine
