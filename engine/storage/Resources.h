#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/storage/ResourceRequest.h"

namespace engine {

// Assets by resource path under ApplicationPaths::ResourcesPath(), e.g. "Data/EnvironmentSettings".
// Each asset type has a loader: text assets are built in, settings types bring theirs through
// SettingsRegistry, and other facilities (templates, clips, sprites) register one with
// RegisterLoader. A loaded asset is kept, so loading the same path again gives the same object
// until it is unloaded. A missing resource is nullptr; content that cannot be read raises
// ContentException (LoadAsync logs it and completes with nullptr). Paths that are rooted or climb
// out with ".." name nothing. Main thread only.
class Resources {
public:
    template <class T>
    using LoaderFunction = std::function<std::shared_ptr<T>(const std::string& path)>;

    // Installs the loader of an asset type, replacing any earlier one. Assets of a type that is not
    // releasable (templates) stay loaded: UnloadAsset refuses them.
    template <class T>
    static void RegisterLoader(LoaderFunction<T> load, bool releasable = true) {
        RegisterUntyped(
            typeid(T),
            [load = std::move(load)](const std::string& path) -> std::shared_ptr<void> { return load(path); },
            releasable);
    }
    template <class T>
    static bool HasLoader() {
        return HasLoaderUntyped(typeid(T));
    }

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), path));
    }

    // Starts a load that completes at a later Update (the next frame), on the main thread.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) {
        auto request = std::make_shared<ResourceRequest<T>>(path, &LoadLogged<T>);
        Enqueue(request);
        return request;
    }

    // Forgets a loaded asset so the next Load reads it again. False when the asset is not loaded
    // through Resources or its type is not releasable.
    static bool UnloadAsset(const std::shared_ptr<const void>& asset);
    // Forgets every loaded asset, releasable or not, and drops unfinished requests (tests).
    static void UnloadAll();
    // Drops every cached asset of type T, releasable or not (for the owner of non-releasable ones
    // when it ends: an engine's templates).
    template <class T>
    static void UnloadType() {
        UnloadTypeUntyped(typeid(T));
    }

    // Completes the asynchronous loads requested before this call; the frame driver calls it once
    // per frame. Loads requested from a completion handler complete at the next call.
    static void Update();
    static std::size_t PendingCount();

    // The file behind a text resource: the path with the first existing text extension
    // (".txt", ".json", ".bytes", ".csv", ".xml", ".html", ".htm", ".yaml", ".md"), or empty.
    static std::string FindTextFile(const std::string& path);
    // The file behind a settings resource: the path with ".json" (whether or not it exists), or
    // empty for a path that names nothing.
    static std::string SettingsFile(const std::string& path);
    // Whether a path can name a resource: not empty, not rooted, no ".." segment.
    static bool IsResourcePath(const std::string& path);

private:
    using UntypedLoader = std::function<std::shared_ptr<void>(const std::string& path)>;

    template <class T>
    static std::shared_ptr<T> LoadLogged(const std::string& path) {
        return std::static_pointer_cast<T>(LoadUntypedLogged(typeid(T), path));
    }

    static void RegisterUntyped(std::type_index type, UntypedLoader load, bool releasable);
    static bool HasLoaderUntyped(std::type_index type);
    static void UnloadTypeUntyped(std::type_index type);
    static std::shared_ptr<void> LoadUntyped(std::type_index type, const std::string& path);
    static std::shared_ptr<void> LoadUntypedLogged(std::type_index type, const std::string& path);
    static void Enqueue(std::shared_ptr<detail::IPendingLoad> request);
};

}  // namespace engine
