/*
 * Builds the arena items that react to damage, and the splinter effect of the crate. Body gives
 * each item its sprite, physics body and box, and the item's builder then adds the component that
 * handles the damage. The crate also loads the splinter effect by its path, so that template must
 * be registered before a crate is built.
 */
#include "content/Builders/Damage/DamageReceiversContent.h"

#include <string>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Destroyer/CrackSceneObjectDestroyer.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/CrackableItemDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/FuelTankDamageReceiver.h"
#include "game/Scripts/Game/DamageReceiver/WeaponDamageReceivers/LandMineReceiver.h"

namespace Content {

namespace {

// Items stand in front of the arena and behind the character.
constexpr int ItemOrder = 5;
// Sizes, speeds and radii below are in design units (WorldScale), multiplied by L when built.
constexpr float L = Common::Physics2D::WorldScale::Length;

// The size is in design units and is scaled here for the box only; the sprite is shown at its own
// size. A dynamic item can fall and be pushed, a static one stays where it was placed.
void Body(engine::GameObject& root, const std::string& sprite, engine::Vector2 size, bool dynamic) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Damage/" + sprite));
    renderer->SetSortingOrder(ItemOrder);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(size * L);
}

// A crate that breaks on a hard contact (relative speed above 6 design units a second) or an explosion.
void BuildCrate(engine::GameObject& root) {
    Body(root, "Crate", {0.6f, 0.6f}, true);
    // The destroyer's target is the crate's own root, so breaking removes the whole crate and not
    // just a part of it.
    auto* destroyer = root.AddComponent<Common::Destroyer::CrackSceneObjectDestroyer>();
    destroyer->destroyObj = &root.GetTransform();
    // Contacts on every layer count. The limit is multiplied by L because contact speeds are
    // measured in world units; without it the crate's strength would change with the world's
    // scale.
    destroyer->destroySettings.push_back({engine::LayerMask::Everything(), 6.0f * L});
    destroyer->crackEffectTemplate = engine::Templates::Load(DamageReceiversContent::CrackEffect);
    auto* receiver =
        root.AddComponent<Game::DamageReceiver::WeaponDamageReceivers::CrackableItemDamageReceiver>();
    // The receiver is given the same destroyer that handles contacts, so an explosion and a hard
    // knock break the crate in the same way.
    receiver->crackableItem = destroyer;
}

// Brown splinters thrown out once; the effect goes when they have fallen.
void BuildCrackEffect(engine::GameObject& root) {
    auto* system = root.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = false;
    main.duration = 0.6f;
    main.startLifetime = engine::MinMaxCurve(0.4f, 0.8f);
    main.startSpeed = engine::MinMaxCurve(2.0f * L, 5.0f * L);
    main.startSize = engine::MinMaxCurve(0.05f * L, 0.12f * L);
    // Each splinter starts at a random angle, so the pieces don't all look alike.
    main.startRotation = engine::MinMaxCurve(0.0f, 360.0f);
    main.startColor = engine::MinMaxGradient(engine::Color(0.55f, 0.35f, 0.15f, 1.0f));
    main.gravityModifier = 1.0f * L;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.stopAction = engine::ParticleSystemStopAction::Destroy;
    auto& emission = system->Emission();
    emission.rateOverTime = engine::MinMaxCurve(0.0f);
    // One burst of 16 at time 0 and no steady rate. The longest splinter lives 0.8 seconds, after
    // which the stop action can destroy the object.
    emission.bursts.push_back({0.0f, engine::MinMaxCurve(16.0f)});
    system->Shape().shapeType = engine::ParticleSystemShapeType::Circle;
    system->Shape().radius = 0.3f * L;
    root.AddComponent<engine::ParticleSystemRenderer>();
}

// A dynamic box, so the tank can be knocked over. The receiver is added without any settings here.
void BuildFuelTank(engine::GameObject& root) {
    Body(root, "FuelTank", {0.5f, 0.8f}, true);
    root.AddComponent<Game::DamageReceiver::WeaponDamageReceivers::FuelTankDamageReceiver>();
}

// The mine is a static, flat box of 0.6 by 0.15 design units, so contacts don't move it.
void BuildLandMine(engine::GameObject& root) {
    Body(root, "LandMine", {0.6f, 0.15f}, false);
    root.AddComponent<Game::DamageReceiver::WeaponDamageReceivers::LandMineReceiver>();
}

}  // namespace

// The effect comes first because BuildCrate loads it by its path.
void DamageReceiversContent::Register() {
    engine::Templates::Register(CrackEffect, BuildCrackEffect);
    engine::Templates::Register(CrackableCrate, BuildCrate);
    engine::Templates::Register(FuelTank, BuildFuelTank);
    engine::Templates::Register(LandMine, BuildLandMine);
}

}  // namespace Content
