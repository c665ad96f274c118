/*
 * Keeps one shared parent transform in a static reference and looks it up again when that
 * reference is empty.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/AuxiliaryCode/AutoSingletonsRoot.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Modules::General::HelperClasses::InternalSingleton {

engine::Transform* AutoSingletonsRoot::Get() {
    static engine::Ref<engine::Transform> autoCreateRoot;
    if (!autoCreateRoot) {
        engine::GameObject* root = engine::GameObject::Find(autocreateRooName);
        // An existing object of that name is adopted as it is; only a newly created one is marked
        // to survive scene loads.
        if (root == nullptr) {
            root = engine::GameObject::Create(autocreateRooName);
            engine::Object::DontDestroyOnLoad(root);
        }
        autoCreateRoot = &root->GetTransform();
    }
    return autoCreateRoot.Get();
}

}  // namespace Modules::General::HelperClasses::InternalSingleton
