#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/ResourceKind.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace Modules::General::HelperClasses {

ResourceKind ResourceKind::Template() {
    ResourceKind kind(typeid(engine::GameObject), true);
    // The template belongs to the engine: the pointer is handed out without ownership.
    kind._load = [](const std::string& path) -> std::shared_ptr<void> {
        engine::GameObject* object = engine::Templates::Load(path);
        return object != nullptr ? std::shared_ptr<void>(std::shared_ptr<void>(), object) : nullptr;
    };
    // Templates are built on the spot, so the load is over at once.
    kind._loadAsync = [load = kind._load](const std::string& path, Done done) {
        done(load(path));
        return std::shared_ptr<engine::AsyncOperation>();
    };
    return kind;
}

}  // namespace Modules::General::HelperClasses
