/*
 * Turns a type and a resource path into a shared, cached object. Loaders, cache and queued
 * requests sit in one State behind one mutex. A load finds the loader by type, rejects paths that
 * name nothing, answers from the cache if it can, and otherwise runs the loader with the lock
 * still held. Asynchronous requests wait in the queue until Update takes the whole batch and runs
 * it through the same cached load. A type other than text needs its loader registered before a
 * load of it runs.
 */
#include "engine/storage/Resources.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"
#include "engine/storage/TextAsset.h"

namespace engine {

namespace {

struct LoaderEntry {
    std::function<std::shared_ptr<void>(const std::string&)> load;
    bool releasable = true;
};

struct CachedAsset {
    std::shared_ptr<void> asset;
    // Copied from the loader entry at load time, so registering the type again does not change
    // assets already cached.
    bool releasable = true;
};

struct CacheKey {
    std::type_index type;
    std::string path;
    bool operator==(const CacheKey&) const = default;
};

// Equal keys give equal hashes, as the map requires; different keys that collide are still told
// apart by comparing type and path.
struct CacheKeyHash {
    std::size_t operator()(const CacheKey& key) const {
        return key.type.hash_code() ^ (std::hash<std::string>{}(key.path) * 31u);
    }
};

std::shared_ptr<void> LoadText(const std::string& path);

struct State {
    State() { loaders.emplace(std::type_index(typeid(TextAsset)), LoaderEntry{&LoadText, true}); }

    // Recursive: a loader may load the assets its content refers to.
    std::recursive_mutex mutex;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::unordered_map<CacheKey, CachedAsset, CacheKeyHash> cache;
    std::vector<std::shared_ptr<detail::IPendingLoad>> pending;
};

std::shared_ptr<void> LoadText(const std::string& path) {
    const std::string file = Resources::FindTextFile(path);
    if (file.empty()) {
        return nullptr;
    }
    return std::make_shared<TextAsset>(Path::GetFileNameWithoutExtension(file), File::ReadAllBytes(file));
}

// Built on the first call, so loaders can be registered even during static initialization of
// another source file.
State& GetState() {
    static State state;
    return state;
}

// Resources form a closed set under their root: nothing outside it can be named.
bool NamesResource(const std::string& path) {
    if (path.empty() || Path::IsPathRooted(path)) {
        return false;
    }
    std::size_t start = 0;
    // Compares whole segments, so "a..b/c" passes while "a/.." fails: its segments span 0 to 1 and
    // 2 to 4, and the second is "..". When no slash is left, min cuts npos down to the size, and
    // start becomes size + 1, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

void Resources::RegisterUntyped(std::type_index type, UntypedLoader load, bool releasable) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.loaders[type] = LoaderEntry{std::move(load), releasable};
}

bool Resources::HasLoaderUntyped(std::type_index type) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.loaders.contains(type);
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, const std::string& path) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        throw InvalidOperationException("No resource loader is registered for " + DisplayNameOf(type) + ".");
    }
    if (!NamesResource(path)) {
        return nullptr;
    }
    CacheKey key{type, path};
    if (const auto cached = state.cache.find(key); cached != state.cache.end()) {
        return cached->second.asset;
    }
    // Copy the entry: the loader may register others while it runs.
    const LoaderEntry entry = loader->second;
    std::shared_ptr<void> asset = entry.load(path);
    // Null is not cached, so a missing resource is looked for again on the next load. The key is
    // looked up afresh because a nested load may have changed the cache meanwhile.
    if (asset) {
        state.cache[std::move(key)] = CachedAsset{asset, entry.releasable};
    }
    return asset;
}

// Catching here lets ResourceRequest::Run go on to Complete, so a failed load, even one without a
// registered loader, still finishes its request.
std::shared_ptr<void> Resources::LoadUntypedLogged(std::type_index type, const std::string& path) {
    try {
        return LoadUntyped(type, path);
    } catch (const std::exception& error) {
        Log::Exception(error, "Resources.LoadAsync(" + path + ")");
        return nullptr;
    }
}

bool Resources::UnloadAsset(const std::shared_ptr<const void>& asset) {
    if (!asset) {
        return false;
    }
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    for (auto it = state.cache.begin(); it != state.cache.end(); ++it) {
        if (it->second.asset.get() == asset.get()) {
            if (!it->second.releasable) {
                return false;
            }
            state.cache.erase(it);
            return true;
        }
    }
    return false;
}

void Resources::UnloadTypeUntyped(std::type_index type) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.cache, [&](const auto& entry) { return entry.first.type == type; });
}

void Resources::UnloadAll() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.cache.clear();
    state.pending.clear();
}

void Resources::Enqueue(std::shared_ptr<detail::IPendingLoad> request) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.pending.push_back(std::move(request));
}

void Resources::Update() {
    std::vector<std::shared_ptr<detail::IPendingLoad>> due;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        // Emptying the queue first lets a handler enqueue without disturbing the loop below. If
        // three requests are due and a handler starts a fourth, that one stays in pending for the
        // next call.
        due.swap(state.pending);
    }
    for (const auto& request : due) {
        try {
            request->Run();
        } catch (const std::exception& error) {
            // A completion handler threw: report it and let the other requests complete.
            Log::Exception(error, "Resources.Update");
        }
    }
}

std::size_t Resources::PendingCount() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.pending.size();
}

std::string Resources::FindTextFile(const std::string& path) {
    if (!NamesResource(path)) {
        return {};
    }
    static constexpr const char* kExtensions[] = {".txt",  ".json", ".bytes", ".csv", ".xml",
                                                  ".html", ".htm",  ".yaml",  ".md"};
    const std::string base = Path::Combine(ApplicationPaths::ResourcesPath(), path);
    // Extensions are appended, not replaced, and their order decides: with both "Data/a.txt" and
    // "Data/a.json" present, "Data/a" gives the .txt file.
    for (const char* extension : kExtensions) {
        std::string candidate = base + extension;
        if (File::Exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool Resources::IsResourcePath(const std::string& path) {
    return NamesResource(path);
}

std::string Resources::SettingsFile(const std::string& path) {
    if (!NamesResource(path)) {
        return {};
    }
    return Path::Combine(ApplicationPaths::ResourcesPath(), path) + ".json";
}

}  // namespace engine
