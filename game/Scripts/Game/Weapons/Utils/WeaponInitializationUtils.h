#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Weapons::Utils {

// Ties objects a weapon spawns outside its own hierarchy to the weapon, and reads the weapon id of
// any object back.
class WeaponInitializationUtils {
public:
    // Gives the object a copy of the identifier and a trash-bin element when the root of the
    // transform's hierarchy has them.
    static void AddWeaponInitializationComponents(engine::GameObject& object, engine::Transform& transform);
    // The identifier on the root of the hierarchy; else the weapon id of a physical damage item on the
    // transform itself; else "".
    static std::string GetWeaponIdentifier(const engine::Transform& transform);
};

}  // namespace Game::Weapons::Utils
