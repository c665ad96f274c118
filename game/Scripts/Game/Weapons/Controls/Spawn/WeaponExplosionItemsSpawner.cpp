/*
 * On Start, picks random templates, makes them under its own transform and gives each 2D body one
 * kick. It all happens in a single pass, and no reference to the pieces is kept.
 */
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponExplosionItemsSpawner.h"

#include <memory>

#include "engine/base/Random.h"
#include "engine/math/RandomVectors.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"

namespace Game::Weapons::Controls::Spawn {

void WeaponExplosionItemsSpawner::Start() {
    if (SpawnObjectVariants.empty()) {
        return;
    }
    for (int i = 0; i < SpawnsCount; ++i) {
        // Three variants give Range(0, 3), whose upper bound has to be excluded for the index to
        // stay within 0 to 2.
        const auto index =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(SpawnObjectVariants.size())));
        const std::shared_ptr<engine::GameObject> original = SpawnObjectVariants[index].Get();
        engine::GameObject* made =
            original ? engine::Object::Instantiate(original.get(), &GetTransform()) : nullptr;
        if (made == nullptr) {
            // A failed piece is skipped and not retried, so fewer than SpawnsCount may appear.
            continue;
        }
        Utils::WeaponInitializationUtils::AddWeaponInitializationComponents(*made, GetTransform());
        if (auto* body = made->GetComponent<engine::Rigidbody2D>()) {
            const engine::Vector2 push = engine::RandomVectors::InsideUnitCircle();
            // Multiplying by mass makes the speed gained independent of it: with push (0.6, 0),
            // impulseSpeed 5 and mass 2 the impulse is 6, a speed change of 3.
            body->AddForce(push * (impulseSpeed * body->Mass()), engine::ForceMode2D::Impulse);
        }
    }
}

}  // namespace Game::Weapons::Controls::Spawn
