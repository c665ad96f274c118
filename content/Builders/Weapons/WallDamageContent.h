#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The arena walls' hit path: a wall collider gets the walls' damage item behind a collision relay,
// with a blood handler whose one setting sprays the character's blood particles.
class WallDamageContent {
public:
    static void AddWallDamage(engine::GameObject& wall);
};

}  // namespace Content
