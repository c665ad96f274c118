/*
 * Builds a melee weapon from two templates: the club, a physics body, and the touch weapon that
 * spawns it. Register ties each builder to its path, and the weapon knows the club only by that
 * path. Within the club, one effects config feeds the blood, the swish and the knock. Contacts go
 * through a single sender to damage, knock and shake, while the turning of the body drives the
 * swish and the streak.
 */
#include "content/Builders/Weapons/BatContent.h"

#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/math/Color.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameInput/CommonDraggableItem.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsSpawnByTouch.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"
#include "game/Scripts/Game/Weapons/Typical/MeleeWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponCameraShake.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorBySpeed.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailActivatorByVelocity.h"

namespace Content {

namespace {

constexpr int WeaponOrder = 30;

void BuildClub(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Default"));
    auto* picture = root.AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Weapons/Bat/Club"));
    picture->SetSortingOrder(WeaponOrder);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(1.0f);
    // A tall thin box in design units. Lengths are multiplied by the world's length, while masses,
    // angles and times are not.
    root.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.14f, 0.9f) *
                                                        Common::Physics2D::WorldScale::Length);
    auto* drag = root.AddComponent<Game::GameInput::CommonDraggableItem>();
    drag->TouchPriority = 1;
    auto* damage = root.AddComponent<Game::Weapons::Typical::WeaponPhysDamageItem>();
    using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    // The record is looked up while the club is being built. Without one, sounds is null, and that
    // null is handed on to the blood, swish and knock.
    const std::shared_ptr<WeaponConfig> record = engine::AssetRef<WeaponConfig>(BatContent::Record).Get();
    const auto sounds = record != nullptr ? record->EffectsConfig() : nullptr;
    WeaponEffectsContent::AddBlood(root, *damage, sounds);
    WeaponEffectsContent::AddBloodSpots(root, *damage, BatContent::ClubBloodSpots);
    // The swish follows how fast the club turns: silent below 90 degrees a second, full from 720.
    auto* swish = root.AddComponent<Game::Weapons::WeaponActivators::WeaponSoundActivatorBySpeed>();
    swish->effectsConfig = sounds;
    // Degrees a second, so unlike the lengths this range does not grow with the world's scale.
    swish->speedRange = engine::Vector2(90.0f, 720.0f);
    swish->pitchRange = engine::Vector2(0.8f, 1.3f);
    // The volume tops out at 0.8 rather than 1.
    swish->soundRange = engine::Vector2(0.0f, 0.8f);
    auto* knock = root.AddComponent<Game::Weapons::WeaponActivators::WeaponSoundActivatorByCollision>();
    knock->weaponEffectsConfig = sounds;
    // A short pale streak behind the club while it turns fast: none below 180 degrees a second,
    // its longest from 900.
    auto* streak = root.AddComponent<engine::TrailRenderer>();
    // The streak starts switched off with no length. The activator added below holds it and works
    // it from the turn speed.
    streak->SetEmitting(false);
    streak->SetTime(0.0f);
    streak->SetStartWidth(0.12f * Common::Physics2D::WorldScale::Length);
    streak->SetEndWidth(0.0f);
    streak->SetStartColor(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    streak->SetEndColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // One below the club, 30 - 1 = 29, so the streak stays behind the picture.
    streak->SetSortingOrder(WeaponOrder - 1);
    auto* trail = root.AddComponent<Game::Weapons::WeaponActivators::WeaponTrailActivatorByVelocity>();
    trail->Trail = streak;
    trail->rigidbody = body;
    // With this off the range is read as turn speed, which is why its numbers are in degrees and
    // carry no length factor.
    trail->useVelocity = false;
    trail->velocityRange = engine::Vector2(180.0f, 900.0f);
    trail->MaxLifeTime = 0.15f;
    // Each hit shakes the camera briefly, the harder the hit the more (full from an impulse of 10
    // design units).
    auto* shake = root.AddComponent<Game::Weapons::WeaponActivators::WeaponCameraShake>();
    shake->amplitude = 0.1f * Common::Physics2D::WorldScale::Length;
    shake->frequency = 40.0f;
    shake->time = 0.2f;
    // An impulse is mass times speed, and speed grows with the world's length, so the limit is
    // scaled too. For this club of mass 1, the limit equals a change of speed of 10 design units a
    // second.
    shake->maxMagnitude = 10.0f * Common::Physics2D::WorldScale::Length;
    // The sender comes after its receivers because it holds references to them. A new reaction to
    // contact has to be added to this list as well as to the object.
    root.AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
        engine::Ref<Common::Physics2D::ICollision2DEnter>(damage),
        engine::Ref<Common::Physics2D::ICollision2DEnter>(knock),
        engine::Ref<Common::Physics2D::ICollision2DEnter>(shake)};
    // The club's side of the limit of 3 that BuildBat sets on the weapon.
    root.AddComponent<Game::Weapons::ElementsLimit::WeaponLimitedItem>();
}

void BuildBat(engine::GameObject& root) {
    auto* spawner = root.AddComponent<Game::Weapons::Controls::Spawn::WeaponItemsSpawnByTouch>();
    spawner->spawnObjects = {engine::AssetRef<engine::GameObject>(BatContent::Club)};
    auto* limiter = root.AddComponent<Game::Weapons::ElementsLimit::WeaponItemsLimiter>();
    limiter->limit = 3;
    auto* item = root.AddComponent<Game::Weapons::Typical::MeleeWeaponItem>();
    item->limiter = limiter;
    item->spawnTransforms = {engine::Ref<engine::Transform>(&root.GetTransform())};
    // Kept last, once the spawner, limiter and spawn transform are in place on the object.
    item->Fill();
}

}  // namespace

// Both paths are needed for a working bat, since the weapon's spawner refers to Club.
void BatContent::Register() {
    engine::Templates::Register(Club, BuildClub);
    engine::Templates::Register(Bat, BuildBat);
}

}  // namespace Content
