/*
 * Makes an arena wall answer hits: it puts a damage item on the wall, gives that item blood and
 * dust to show, then adds a relay that passes the wall's collisions on to it. Each call adds a
 * fresh set of components, so a wall should go through it once.
 */
#include "content/Builders/Weapons/WallDamageContent.h"

#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Game/Weapons/Typical/WallPhysDamageItem.h"

namespace Content {

void WallDamageContent::AddWallDamage(engine::GameObject& wall) {
    auto* damage = wall.AddComponent<Game::Weapons::Typical::WallPhysDamageItem>();
    WeaponEffectsContent::AddBlood(wall, *damage, nullptr);
    // The wall's own puff of dust where the character hits it.
    engine::GameObject* dust = engine::GameObject::Create("HitDust", &wall.GetTransform());
    WeaponEffectsContent::BuildInto(WeaponEffectsContent::DustPuff, *dust);
    if (auto* puff = dust->GetComponent<engine::ParticleSystem>()) {
        damage->hitDust = puff;
        damage->hitDustCount = 10;
    }
    auto* relay = wall.AddComponent<Common::Physics2D::Collision2DEnterSender>();
    // The relay reaches the item through its collision interface; without this entry the item
    // would get no contacts from the relay.
    relay->collisions = {engine::Ref<Common::Physics2D::ICollision2DEnter>(damage)};
}

}  // namespace Content
