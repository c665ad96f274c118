#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A handle to a loaded (or unloaded) scene. Cheap to copy; an unloaded scene's handle stays valid
// and answers IsLoaded false. Scenes are made and loaded through SceneManager.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int Handle() const noexcept { return _handle; }
    // A handle to a scene that exists (loaded or being loaded).
    bool IsValid() const;
    bool IsLoaded() const;
    // Empty for an invalid handle.
    const std::string& Name() const;
    int RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& other) const noexcept { return _handle == other._handle; }

private:
    int _handle = 0;
};

}  // namespace engine
