/*
 * Builds the throwing weapon, the grenade it throws and the bone pieces of a shattered character.
 * The weapon takes its hand, preview and launcher from RockContent and names the grenade by its
 * template path. The grenade itself is driven by one explosive component: its start launchers run
 * with the fuse, its explode launchers run with the blast, and it holds links to the blood handler
 * and the destroyer. The builder fills in each launcher before moving it into its list.
 */
#include "content/Builders/Weapons/GrenadeContent.h"

#include <memory>
#include <string>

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
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodParticlesSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CameraShakeLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/FadeLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/PoolParticlesLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/ThrowingWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"

namespace Content {

namespace {

constexpr int WeaponOrder = 30;
constexpr float L = Common::Physics2D::WorldScale::Length;
// Used both for the picture in the hand and for the thrown body, so the two look the same.
constexpr const char* BodySprite = "Sprites/Weapons/Grenade/Body";

// Returns the renderer so that a caller can link it further, as the fuse light does with its fade.
engine::SpriteRenderer* Picture(engine::GameObject& object, const std::string& sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// The name picks a list of sounds, not a single clip. The caller gets ownership and passes it
// straight to a launcher list.
std::unique_ptr<Game::Weapons::Typical::Launchers::WeaponAudioLauncher> Sound(const char* list) {
    auto sound = std::make_unique<Game::Weapons::Typical::Launchers::WeaponAudioLauncher>();
    sound->audioClipName = list;
    return sound;
}

void BuildItem(engine::GameObject& root) {
    using namespace Game::Weapons::Typical;
    root.SetLayer(engine::LayerMask::NameToLayer("Default"));
    Picture(root, BodySprite, WeaponOrder);
    // The fuse light glows up over the wait before the blast.
    engine::GameObject* light = engine::GameObject::Create("Light", &root.GetTransform());
    // The light sits 0.12 up from the centre, inside the 0.15 radius of the collider, and turns
    // with the body as its child.
    light->GetTransform().SetLocalPosition(engine::Vector3(0.0f, 0.12f * L, 0.0f));
    engine::SpriteRenderer* lightPicture = Picture(*light, "Sprites/Weapons/Grenade/Light", WeaponOrder + 1);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.4f);
    // Damps the spin, so the round body does not go on rolling freely.
    body->SetAngularDrag(1.0f);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.15f * L);

    auto* explosive = root.AddComponent<WeaponExplosiveItem>();
    // Radius and Force are kept in design units in the header, so they get their length factor
    // here and must not be scaled before.
    explosive->radius = GrenadeContent::Radius * L;
    explosive->force = GrenadeContent::Force * L;
    // The fuse starts when the object is enabled, so a thrown grenade needs no further touch to go
    // off.
    explosive->activateOnEnable = true;
    explosive->startLaunchers.Add(Sound("PinSound"));
    auto glow = std::make_unique<Launchers::FadeLauncher>();
    glow->spriteRenderer = lightPicture;
    glow->fadeIn = true;
    // Copied from the explosive's own delay so that the light is at its brightest as the blast
    // comes. It is a copy made once: if the delay is to be set in this builder, set it above this
    // line.
    glow->fadeTime = explosive->preExplosionDelay;
    explosive->startLaunchers.Add(std::move(glow));
    auto flash = std::make_unique<Launchers::PoolParticlesLauncher>();
    flash->effectTemplate = engine::AssetRef<engine::GameObject>(WeaponEffectsContent::Explosion);
    // The flash is placed by the grenade's own transform, so it appears wherever the grenade has
    // rolled to.
    flash->positioningTransform = &root.GetTransform();
    explosive->explodeLaunchers.Add(std::move(flash));
    auto shake = std::make_unique<Launchers::CameraShakeLauncher>();
    // Ties the shake to the blast having reached something, so a grenade that goes off alone does
    // not shake the camera.
    shake->ApplyOnDamage = true;
    shake->time = 0.4f;
    shake->amplitude = 0.3f * L;
    shake->frequency = 40.0f;
    explosive->explodeLaunchers.Add(std::move(shake));
    explosive->explodeLaunchers.Add(Sound("ExplosionSound"));

    auto* particles = root.AddComponent<Game::Weapons::Blood::WeaponBloodParticlesSetting>();
    using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    // Both grenades share this template, so the particles are built with this record's effects
    // whichever weapon throws it. If the record is missing, the config is null.
    const std::shared_ptr<WeaponConfig> record =
        engine::AssetRef<WeaponConfig>("Configs/Weapons/Grenade").Get();
    particles->effectsConfig = record != nullptr ? record->EffectsConfig() : nullptr;
    auto* blood = root.AddComponent<Game::Weapons::Blood::WeaponBloodSettingsHandler>();
    blood->settings = {engine::Ref<Game::Weapons::Blood::WeaponBloodSetting>(particles)};
    // The explosive reaches the blood only through this handler, and the handler only through its
    // settings list, so both links are needed.
    explosive->bloodSettingsHandler = blood;

    auto* destroyer = root.AddComponent<Common::Destroyer::CommonSceneObjectDestroyer>();
    // The target is the root, so the light child goes together with the body.
    destroyer->destroyObj = &root.GetTransform();
    explosive->destroyer = destroyer;
    root.AddComponent<Game::Weapons::ElementsLimit::WeaponLimitedItem>();
}

void BuildGrenade(engine::GameObject& root) {
    // Adds the hand, preview and launcher as children. The item component has to be added by the
    // caller, as is done below.
    RockContent::BuildThrowingParts(root, BodySprite, WeaponOrder, GrenadeContent::Item);
    auto* limiter = root.AddComponent<Game::Weapons::ElementsLimit::WeaponItemsLimiter>();
    limiter->limit = 3;
    // Grenades already thrown stay in the arena and finish their fuse when the weapon itself goes
    // away.
    limiter->destroyItemsWithMe = false;
    root.AddComponent<Game::Weapons::Typical::ThrowingWeaponItem>()->Fill();
}

// A piece of the shattered skeleton: a bone shape that tumbles on "Default".
void BuildBonePiece(engine::GameObject& root, const char* sprite, float radius) {
    root.SetLayer(engine::LayerMask::NameToLayer("Default"));
    Picture(root, sprite, WeaponOrder);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.5f);
    // The radius comes in design units and is scaled here, so callers pass plain numbers such as
    // 0.12 for the skull.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(radius * L);
}

}  // namespace

void GrenadeContent::Register() {
    engine::Templates::Register(Item, BuildItem);
    engine::Templates::Register(Grenade, BuildGrenade);
    // A builder takes only the root object, so small lambdas supply the sprite and radius. The
    // index must keep to the order of BonePieces: skull, rib, bone.
    engine::Templates::Register(BonePieces[0], [](engine::GameObject& root) {
        BuildBonePiece(root, "Sprites/Weapons/Grenade/Skull", 0.12f);
    });
    engine::Templates::Register(BonePieces[1], [](engine::GameObject& root) {
        BuildBonePiece(root, "Sprites/Weapons/Grenade/Rib", 0.06f);
    });
    engine::Templates::Register(BonePieces[2], [](engine::GameObject& root) {
        BuildBonePiece(root, "Sprites/Weapons/Grenade/Bone", 0.06f);
    });
}

}  // namespace Content
