#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Templates (object hierarchies to copy) by resource path. Content registers a builder per path;
// the first load builds it once into a dormant hierarchy outside every scene (no hooks run, finds
// never see it), and Object::Instantiate copies it. The builder gets the template's root, named after
// the last segment of the path, and adds components and children to it.
class Templates {
public:
    // This engine module's state, owned by engine::Engine (EngineModule).
    struct State;
    using Builder = std::function<void(GameObject& root)>;

    // A second registration of a path replaces the builder (and drops a template already built).
    static void Register(std::string path, Builder builder);
    static bool IsRegistered(std::string_view path);
    // Every registered path, in order.
    static std::vector<std::string> RegisteredPaths();
    // Every registration (path and builder), in order: to register the same content in another engine.
    static std::vector<std::pair<std::string, Builder>> Registrations();
    // The dormant template, building it on first use; nullptr (and a warning) for an unknown path.
    static GameObject* Load(std::string_view path);
    // Destroys every built template (tests); registrations stay.
    static void UnloadAll();
    static void ClearRegistrations();
};

}  // namespace engine
