/*
 * Keeps one table per engine that maps a path to its builder and to the hierarchy built from it.
 * Load fills in the hierarchy on demand and returns the same root for as long as it lives. The
 * table is an ordered map, so the listing methods give paths in string order, not in order of
 * registration.
 */
#include "engine/scene/Templates.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

struct Entry {
    Templates::Builder builder;
    Ref<GameObject> built;
};

using EntryMap = std::map<std::string, Entry, std::less<>>;

}  // namespace

struct Templates::State {
    EntryMap entries;
};

}  // namespace engine

ENGINE_DEFINE_MODULE(engine::Templates::State);

namespace engine {

namespace {

EntryMap& Registry() {
    return EngineModule<Templates::State>::Require().entries;
}

// "ui/panels/Button" gives "Button", a path without a slash gives itself, and one ending in a
// slash gives an empty name.
std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Templates::Register(std::string path, Builder builder) {
    Entry& entry = Registry()[std::move(path)];
    // The old hierarchy is destroyed at once, so a pointer from an earlier Load of this path must
    // not be used after this.
    if (GameObject* old = entry.built.Get()) {
        Object::DestroyImmediate(old);
    }
    entry = Entry{std::move(builder), {}};
}

bool Templates::IsRegistered(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

std::vector<std::pair<std::string, Templates::Builder>> Templates::Registrations() {
    std::vector<std::pair<std::string, Builder>> out;
    for (const auto& [path, entry] : Registry()) {
        out.emplace_back(path, entry.builder);
    }
    return out;
}

std::vector<std::string> Templates::RegisteredPaths() {
    std::vector<std::string> paths;
    for (const auto& [path, entry] : Registry()) {
        paths.push_back(path);
    }
    return paths;
}

GameObject* Templates::Load(std::string_view path) {
    auto found = Registry().find(path);
    if (found == Registry().end()) {
        Log::Warning("No template is registered at '" + std::string(path) + "'.");
        return nullptr;
    }
    Entry& entry = found->second;
    if (GameObject* built = entry.built.Get()) {
        return built;
    }
    World& world = World::Get();
    const int scene = world.TemplateScene();
    GameObject* root = world.CreateGameObjectIn(LastSegment(path), scene);
    // Recorded before the builder runs, so a builder that loads its own path gets the unfinished
    // root back instead of recursing without end.
    entry.built = root;
    world.PushCreationScene(scene);
    try {
        entry.builder(*root);
    } catch (...) {
        // The creation scene is popped on this exit too, and the half-built root is dropped so
        // that the next Load runs the builder afresh.
        world.PopCreationScene();
        Object::DestroyImmediate(root);
        entry.built = nullptr;
        throw;
    }
    world.PopCreationScene();
    return root;
}

void Templates::UnloadAll() {
    for (auto& [path, entry] : Registry()) {
        if (GameObject* built = entry.built.Get()) {
            Object::DestroyImmediate(built);
        }
        entry.built = nullptr;
    }
}

void Templates::ClearRegistrations() {
    UnloadAll();
    Registry().clear();
}

}  // namespace engine
