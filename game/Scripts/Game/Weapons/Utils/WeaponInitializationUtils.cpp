/*
 * Passes a weapon's identity from the root of a hierarchy to objects spawned apart from it, and
 * looks that identity up again. Both functions climb to the topmost parent first, so a transform
 * at any depth of the weapon gives the same root.
 */
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"

namespace Game::Weapons::Utils {

namespace {
const engine::Transform& RootOf(const engine::Transform& transform) {
    const engine::Transform* root = &transform;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return *root;
}
}  // namespace

void WeaponInitializationUtils::AddWeaponInitializationComponents(engine::GameObject& object,
                                                                  engine::Transform& transform) {
    const engine::GameObject& root = RootOf(transform).GetGameObject();
    if (const auto* identifier = root.GetComponent<WeaponIdentifier>()) {
        // Held by value, so the id does not hang on the root's component while another one is
        // being added.
        const std::string id = identifier->Identifier();
        object.AddComponent<WeaponIdentifier>()->Identifier(id);
    }
    // Tested apart from the identifier: a root that has only the trash-bin element still passes it
    // on.
    if (root.GetComponent<WeaponSwitch::WeaponTrashBinElement>() != nullptr) {
        object.AddComponent<WeaponSwitch::WeaponTrashBinElement>();
    }
}

std::string WeaponInitializationUtils::GetWeaponIdentifier(const engine::Transform& transform) {
    // An identifier on the root wins even when its id is empty; the damage item is not asked then.
    if (const auto* identifier = RootOf(transform).GetGameObject().GetComponent<WeaponIdentifier>()) {
        return identifier->Identifier();
    }
    if (const auto* damageItem = transform.GetGameObject().GetComponent<Typical::WeaponPhysDamageItem>()) {
        return damageItem->Id();
    }
    return std::string();
}

}  // namespace Game::Weapons::Utils
