#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The arena walls' hit path: a wall collider gets the walls' damage item behind a collision relay,
// with a blood handler whose one setting sprays the character's blood particles, and a dust puff of
// its own (a child "HitDust") shown where the character hits it.
class WallDamageContent {
public:
    static void AddWallDamage(engine::GameObject& wall);
};

}  // namespace Content
