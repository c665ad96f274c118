#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace Content {

// The rock: a throwing weapon held under the finger with a dotted parabola of the throw, and the
// stone it throws (a body under gravity that hurts what it hits fast enough; at most 10 lie in the
// arena, the oldest going first; it knocks on contact, "CollisionSound").
class RockContent {
public:
    static constexpr const char* Rock = "Templates/Weapons/Rock";
    static constexpr const char* Stone = "Templates/Weapons/RockStone";
    // The record whose sound lists the stone plays.
    static constexpr const char* Record = "Configs/Weapons/Rock";

    static void Register();

    // The parts every thrown weapon holds: its picture in the hand ("Hand", at sorting order
    // `order`), the dotted parabola of the throw ("Trajectory") and the launcher throwing
    // `itemTemplate` ("Launcher").
    static void BuildThrowingParts(engine::GameObject& root, const std::string& handSprite, int order,
                                   const std::string& itemTemplate);
};

}  // namespace Content
