/*
 * Builds a pistol held in the hand and the bullet it fires. The weapon item and the firearm refer
 * to each other, and the firearm owns one launcher that knows the bullet's path, the muzzle, the
 * two particle effects and the recoil. Once launched, the bullet works on its own: an impulse
 * sends it off, a sender passes its contacts to damage and destroyer, and the damage component
 * plays its sounds. The bullet's effects come from the pistol's record, looked up when the bullet
 * is built.
 */
#include "content/Builders/Weapons/PistolContent.h"

#include <memory>

#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"
#include "game/Scripts/Game/Weapons/Touch/TouchTurret/WeaponTouchTurretTrajectoryPredictor.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmSingleWeaponItem.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/Launcher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponFirearm.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

namespace Content {

namespace {

// Weapons draw in front of the character's parts, the effects (40) in front of them.
constexpr int WeaponOrder = 30;
// Lengths below are in design units (WorldScale), multiplied by L when built.
constexpr float L = Common::Physics2D::WorldScale::Length;

// A sound of the weapon's named list, played on every launch.
std::unique_ptr<Game::Weapons::Typical::Launchers::WeaponAudioLauncher> Sound(const char* list) {
    auto sound = std::make_unique<Game::Weapons::Typical::Launchers::WeaponAudioLauncher>();
    sound->audioClipName = list;
    return sound;
}

engine::SpriteRenderer* Picture(engine::GameObject& object, const char* sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// The bullet needs nothing from the gun after launch: speed, damage, sounds and removal are all
// set up on its own object.
void BuildBullet(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Default"));
    Picture(root, "Sprites/Weapons/Pistol/Bullet", WeaponOrder);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity the bullet flies straight, as the dotted preview shows. With gravity it
    // would drop below the dots.
    body->SetGravityScale(0.0f);
    // At 22.5 design units a second and a step of 0.02 s the bullet moves 0.45 units a step, while
    // it is only 0.06 across. Without the bullet flag it could pass through thin things between
    // two steps.
    body->SetIsBullet(true);
    body->SetMass(0.05f);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.03f * L);
    auto* damage = root.AddComponent<Game::Weapons::Typical::WeaponPhysDamageItem>();
    using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
    const std::shared_ptr<WeaponConfig> record = engine::AssetRef<WeaponConfig>(PistolContent::Record).Get();
    WeaponEffectsContent::AddBlood(root, *damage, record != nullptr ? record->EffectsConfig() : nullptr);
    // Zero spots: the bullet itself is not painted, unlike the bat's club.
    WeaponEffectsContent::AddBloodSpots(root, *damage, 0);
    // A bullet is bound once, when it is shot: the shot and its case sound then; a hit knocks.
    damage->startLaunchers.Add(Sound("ShotSound"));
    damage->startLaunchers.Add(Sound("CaseSound"));
    // Hits that hurt and other hits have separate lists, and each list owns its launchers, so the
    // same sound is made twice.
    damage->damageHitLaunchers.Add(Sound("HitSound"));
    damage->otherHitLaunchers.Add(Sound("HitSound"));
    auto* destroyer = root.AddComponent<Common::Destroyer::WeaponBulletDestroyer>();
    // The limit for a bullet that hits nothing. In 2 s it covers at most 45 design units.
    destroyer->delay = PistolContent::BulletLifetime;
    destroyer->destroyObj = &root.GetTransform();
    // The damage stands before the destroyer, so that taken in order a hit is dealt before the
    // bullet is removed.
    root.AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
        engine::Ref<Common::Physics2D::ICollision2DEnter>(damage),
        engine::Ref<Common::Physics2D::ICollision2DEnter>(destroyer)};
    auto* push = root.AddComponent<Game::Weapons::Controls::Physics::WeaponRigidBodyImpulse>();
    // BulletSpeed already includes the world's length, so it is not multiplied by L again.
    push->impulseSpeed = PistolContent::BulletSpeed;
}

// Makes a child, lets WeaponEffectsContent fill it, and only then asks for the particle system,
// which does not exist before that. The child belongs to the parent, and the returned pointer is
// just a link for the launcher.
engine::ParticleSystem* Effect(engine::GameObject& parent, const char* name, const char* path) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.GetTransform());
    WeaponEffectsContent::BuildInto(path, *object);
    return object->GetComponent<engine::ParticleSystem>();
}

// The muzzle and the ejector hang under the gun and so follow its recoil. The preview hangs under
// the root, so the dots stay still while the gun kicks.
void BuildPistol(engine::GameObject& root) {
    using Game::Weapons::Typical::Launchers::Launcher;
    engine::GameObject* gun = engine::GameObject::Create("Gun", &root.GetTransform());
    Picture(*gun, "Sprites/Weapons/Pistol/Gun", WeaponOrder);
    engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", &gun->GetTransform());
    muzzle->GetTransform().SetLocalPosition(engine::Vector3(0.44f * L, 0.01f * L, 0.0f));
    engine::ParticleSystem* flash = Effect(*muzzle, "MuzzleFlash", WeaponEffectsContent::MuzzleFlash);
    engine::GameObject* ejector = engine::GameObject::Create("CaseEjector", &gun->GetTransform());
    ejector->GetTransform().SetLocalPosition(engine::Vector3(0.05f * L, 0.04f * L, 0.0f));
    // Turns the ejector's right axis to point almost straight up and slightly back, about (-0.17,
    // 0.98).
    ejector->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 100.0f));
    engine::ParticleSystem* cases = Effect(*ejector, "CaseEjection", WeaponEffectsContent::CaseEjection);

    engine::GameObject* trajectory = engine::GameObject::Create("Trajectory", &root.GetTransform());
    auto* predictor =
        trajectory->AddComponent<Game::Weapons::Touch::TouchTurret::WeaponTouchTurretTrajectoryPredictor>();
    predictor->dotSprite = engine::Resources::Load<engine::Sprite>("Sprites/Weapons/Common/TrajectoryDot");
    // The trajectory type is left at its default here, while the throwing weapons set the
    // parabolic one.
    predictor->dotsCount = 12;
    predictor->time = 1.2f;
    predictor->spriteScale = 0.8f;

    auto* item = root.AddComponent<Game::Weapons::Typical::FirearmSingleWeaponItem>();
    auto* firearm = root.AddComponent<Game::Weapons::Typical::WeaponFirearm>();
    // One half of a two-way link. The other half is item->weaponFirearm below, and both must be
    // set.
    firearm->weaponItem = item;
    auto launcher = std::make_unique<Launcher>();
    launcher->bulletTemplate = engine::AssetRef<engine::GameObject>(PistolContent::Bullet);
    launcher->launchTransfoms = {engine::Ref<engine::Transform>(&muzzle->GetTransform())};
    launcher->shootParticles = flash;
    launcher->sleevesParticles = cases;
    launcher->useVibration = true;
    // The recoil moves the gun child and not the root, so the weapon keeps its place under the
    // finger.
    launcher->vibrationSettings.vibrationTransform = &gun->GetTransform();
    launcher->vibrationSettings.useCustomDuration = true;
    launcher->vibrationSettings.customDuration = 0.12f;
    launcher->vibrationSettings.xMotionAmplitude = 0.06f * L;
    // The curve rises to full at 0.3 and is back to zero at 1. Over the 0.12 s set above, the kick
    // peaks after about 0.036 s and eases back more slowly. Ending at zero brings the gun back to
    // rest, so shots do not add up to a drift.
    launcher->vibrationSettings.xMotionCurve =
        engine::AnimationCurve({{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.0f}});
    launcher->vibrationSettings.maxRotationAngle = 12.0f;
    launcher->vibrationSettings.rotationCurve =
        engine::AnimationCurve({{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 0.0f}});
    // The firearm takes ownership, and the local pointer is empty afterwards, so all settings have
    // to be made above.
    firearm->AddLauncher(std::move(launcher));
    item->revertRoot = &root.GetTransform();
    item->predictor = predictor;
    item->weaponFirearm = firearm;
    // Called only after the firearm, its launcher and the preview are linked.
    item->Fill();
}

}  // namespace

// The launcher finds the bullet by its path, so the pistol depends on both registrations.
void PistolContent::Register() {
    engine::Templates::Register(Bullet, BuildBullet);
    engine::Templates::Register(Pistol, BuildPistol);
}

}  // namespace Content
