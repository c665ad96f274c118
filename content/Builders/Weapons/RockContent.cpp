/*
 * Builds a throwing weapon and the stone it throws, and offers the parts shared by throwing
 * weapons to other builders. BuildThrowingParts makes three children: the picture in the hand, the
 * dotted preview and the launcher that knows the thrown template. The weapon's item component is
 * added afterwards by the caller. The stone is an ordinary falling body whose contacts go through
 * one sender to damage and knock.
 */
#include "content/Builders/Weapons/RockContent.h"

#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponThrowItemLauncher.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByCollision.h"

namespace Content {

namespace {

constexpr int WeaponOrder = 30;
// Shared by the hand and the thrown stone, so the throw does not change the picture.
constexpr const char* StoneSprite = "Sprites/Weapons/Rock/Stone";

void BuildStone(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Default"));
    auto* picture = root.AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(engine::Resources::Load<engine::Sprite>(StoneSprite));
    picture->SetSortingOrder(WeaponOrder);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.5f);
    // In design units. A circle lets the stone roll after it lands.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.12f * Common::Physics2D::WorldScale::Length);
    auto* damage = root.AddComponent<Game::Weapons::Typical::WeaponPhysDamageItem>();
    using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    // One lookup serves both the blood and the knock. Each use checks for a missing record and
    // passes null in that case.
    const std::shared_ptr<WeaponConfig> record = engine::AssetRef<WeaponConfig>(RockContent::Record).Get();
    WeaponEffectsContent::AddBlood(root, *damage, record != nullptr ? record->EffectsConfig() : nullptr);
    auto* knock = root.AddComponent<Game::Weapons::WeaponActivators::WeaponSoundActivatorByCollision>();
    knock->weaponEffectsConfig = record != nullptr ? record->EffectsConfig() : nullptr;
    // Both receivers already exist here, as the sender only refers to them. A component left out
    // of this list gets no contacts from it.
    root.AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
        engine::Ref<Common::Physics2D::ICollision2DEnter>(damage),
        engine::Ref<Common::Physics2D::ICollision2DEnter>(knock)};
    root.AddComponent<Game::Weapons::ElementsLimit::WeaponLimitedItem>();
}

void BuildRock(engine::GameObject& root) {
    // The stone in the hand, under the finger while aiming.
    RockContent::BuildThrowingParts(root, StoneSprite, WeaponOrder, RockContent::Stone);
    // Added and filled after the parts, so the hand, preview and launcher are already under the
    // root.
    root.AddComponent<Game::Weapons::Typical::ThrowingWeaponItem>()->Fill();
}

}  // namespace

// Also used by the grenade. It puts only children under the root and leaves the root's own
// components to the caller, who must add ThrowingWeaponItem and call Fill afterwards. The order
// applies to the picture in the hand alone, and itemTemplate must be a path registered as a
// template.
void RockContent::BuildThrowingParts(engine::GameObject& root, const std::string& handSprite, int order,
                                     const std::string& itemTemplate) {
    engine::GameObject* hand = engine::GameObject::Create("Hand", &root.GetTransform());
    auto* picture = hand->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(engine::Resources::Load<engine::Sprite>(handSprite));
    picture->SetSortingOrder(order);
    engine::GameObject* trajectory = engine::GameObject::Create("Trajectory", &root.GetTransform());
    auto* predictor =
        trajectory->AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>();
    // Thrown items keep their gravity, so the preview has to curve. The pistol's bullet has none
    // and gets a straight one.
    predictor->trajectoryType = Game::Weapons::Touch::TouchTurret::TrajectoryType::Parabolic;
    predictor->dotSprite = engine::Resources::Load<engine::Sprite>("Sprites/Weapons/Common/TrajectoryDot");
    // Twenty dots for one second of flight, about 0.05 s apart if spread evenly.
    predictor->dotsCount = 20;
    predictor->time = 1.0f;
    engine::GameObject* launcher = engine::GameObject::Create("Launcher", &root.GetTransform());
    auto* spawner = launcher->AddComponent<Game::Weapons::Controls::Spawn::WeaponThrowItemLauncher>();
    // The launcher takes a list of variants. With a single entry, each throw gives the same item.
    spawner->itemTemplateVariants = {engine::AssetRef<engine::GameObject>(itemTemplate)};
}

// Stone is registered along with Rock because the launcher refers to it by path.
void RockContent::Register() {
    engine::Templates::Register(Stone, BuildStone);
    engine::Templates::Register(Rock, BuildRock);
}

}  // namespace Content
