/*
 * Assembles two animated pistols, their bullets and a spent case as templates. Register ties each
 * template name to a builder. BuildGun does the work common to both guns, with a GunLook for the
 * differences in shape and a callable that adds the launcher that fires. Two directors run the
 * animation, one for the firing cycle and one for the glint, and the "Shoot" signal leads from the
 * timeline back to the weapon's signal receiver. Bullets and cases are separate templates that the
 * gun refers to by name, and their bodies are pushed by initialisers, not on being enabled.
 */
#include "content/Builders/Weapons/AnimatedPistolContent.h"

#include <memory>
#include <string>

#include "content/Builders/Weapons/WeaponEffectsContent.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/SignalAsset.h"
#include "engine/anim/timeline/SignalReceiver.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/AssetRef.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/Weapons/Controls/Physics/WeaponRigidBodyImpulse.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineLauncher.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineSignalReceiver.h"
#include "game/Scripts/Game/Weapons/Typical/FirearmWeaponItemAnimated.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletInitializer.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/BulletLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/WeaponAudioLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Utils/Timeline/Runtime/PlayableDirectorBinder.h"

namespace Content {

namespace {

using Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
using Game::Weapons::Typical::FirearmWeaponItemAnimated;
using Game::Weapons::Typical::WeaponAnimationType;
using namespace Game::Weapons::Typical::Launchers;

// Weapons draw in front of the character's parts, as the plain pistol does.
constexpr int WeaponOrder = 30;
// Lengths below are in design units (WorldScale), multiplied by L when built.
constexpr float L = Common::Physics2D::WorldScale::Length;

// What differs between the two guns.
struct GunLook {
    // Just the "Gun" picture is read from this folder; the hammer, flash, magazine and glint of
    // both guns come from the GoldenPistol folder.
    const char* sprites;  // the folder under Sprites/Weapons
    const char* record;
    // Offsets are in design units. The "Gun" object sits on the root without an offset of its own,
    // so points under the gun and points under the root share one frame.
    engine::Vector2 muzzle;
    engine::Vector2 grab;
    engine::Vector2 hammer;
    engine::Vector2 glint;
};

// The four points follow the order of the fields: muzzle, grab, hammer, glint. They are matched by
// position alone, so swapping two would still compile.
constexpr GunLook Golden{"GoldenPistol",  AnimatedPistolContent::GoldenRecord,
                         {0.44f, 0.01f},  {-0.04f, -0.15f},
                         {-0.15f, 0.09f}, {0.15f, 0.04f}};
constexpr GunLook Royal{"RoyalPistol",     AnimatedPistolContent::RoyalRecord,
                        {0.555f, -0.045f}, {-0.055f, -0.2f},
                        {-0.16f, 0.095f},  {0.2f, -0.02f}};

// The position is given in design units and scaled by L here, so callers must not multiply it
// themselves. Depth stays at zero; what lies in front is decided by sorting order.
engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 at) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent.GetTransform());
    child->GetTransform().SetLocalPosition(engine::Vector3(at.x * L, at.y * L, 0.0f));
    return child;
}

// The sprite is looked up by its resource path while the template is being built. The renderer is
// returned for initialisers that need to keep it.
engine::SpriteRenderer* Picture(engine::GameObject& object, const std::string& sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// A part the timelines show for a moment (hidden otherwise).
engine::GameObject* Shown(engine::GameObject& parent, const char* name, engine::Vector2 at,
                          const std::string& sprite, int order) {
    engine::GameObject* part = Child(parent, name, at);
    Picture(*part, sprite, order);
    // Hiding comes last, once the picture is in place. The object still exists while inactive, so
    // a director can bind to it.
    part->SetActive(false);
    return part;
}

// The caller gets sole ownership and passes it on to a launcher list, so each list needs a call of
// its own, even for the same sound.
std::unique_ptr<WeaponAudioLauncher> Sound(const char* list) {
    auto sound = std::make_unique<WeaponAudioLauncher>();
    sound->audioClipName = list;
    return sound;
}

// The root stays where the bullet was launched from (it holds the initialiser and the destroyer that
// returns it to the pool); the flying body is its child, put back on the root at each launch.
void BuildBullet(engine::GameObject& root, const char* sprite, const char* record, engine::Color trailColor) {
    // The root and the flying body get the same layer explicitly, since the body is the one that
    // has the collider.
    const int layer = engine::LayerMask::NameToLayer("Default");
    root.SetLayer(layer);
    engine::GameObject* flying = engine::GameObject::Create("Body", &root.GetTransform());
    flying->SetLayer(layer);
    auto* picture = Picture(*flying, sprite, WeaponOrder);
    auto* body = flying->AddComponent<engine::Rigidbody2D>();
    // Without gravity the bullet keeps a straight line after its single push.
    body->SetGravityScale(0.0f);
    // Continuous collision keeps a small, fast body from passing through thin colliders between
    // two physics steps.
    body->SetIsBullet(true);
    body->SetMass(0.05f);
    flying->AddComponent<engine::CircleCollider2D>()->SetRadius(0.03f * L);
    auto* damage = flying->AddComponent<Game::Weapons::Typical::WeaponPhysDamageItem>();
    // The record is fetched while the template is being built. If it yields nothing, blood is
    // still added, with a null effects config in place of the weapon's own.
    const std::shared_ptr<WeaponConfig> config = engine::AssetRef<WeaponConfig>(record).Get();
    WeaponEffectsContent::AddBlood(*flying, *damage, config != nullptr ? config->EffectsConfig() : nullptr);
    // Hits that deal damage and other hits have separate lists, and both get the same sound name.
    damage->damageHitLaunchers.Add(Sound("HitSound"));
    damage->otherHitLaunchers.Add(Sound("HitSound"));
    auto* destroyer = root.AddComponent<Common::Destroyer::WeaponBulletDestroyer>();
    destroyer->delay = AnimatedPistolContent::BulletLifetime;
    // The collision happens on the child, but the root is what must go back to the pool; naming
    // the child here would separate it from its initialiser.
    destroyer->destroyObj = &root.GetTransform();
    destroyer->moveToPool = true;
    // The collider is on the flying body, so the sender must be there too. It passes a hit to the
    // damage item and to the destroyer, although the latter lives on the root.
    flying->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
        engine::Ref<Common::Physics2D::ICollision2DEnter>(damage),
        engine::Ref<Common::Physics2D::ICollision2DEnter>(destroyer)};
    auto* push = flying->AddComponent<Game::Weapons::Controls::Physics::WeaponRigidBodyImpulse>();
    push->impulseSpeed = AnimatedPistolContent::BulletSpeed;
    push->playOnEnable = false;  // pushed by its initialiser once it stands at the muzzle
    auto* trail = flying->AddComponent<engine::TrailRenderer>();
    // The trail shows the path of the last 0.12 seconds, so its length follows the bullet's speed.
    // It narrows from the start width to nothing.
    trail->SetTime(0.12f);
    trail->SetStartWidth(0.025f * L);
    trail->SetEndWidth(0.0f);
    trail->SetStartColor(trailColor);
    // The end colour repeats the tint with zero alpha, so the tail fades out without shifting in
    // hue.
    trail->SetEndColor(engine::Color(trailColor.r, trailColor.g, trailColor.b, 0.0f));
    trail->SetSortingOrder(WeaponOrder - 1);
    // The initialiser needs pointers to the parts made above, which is why it is added last. A new
    // part that carries state from one launch to the next has to be considered here as well,
    // because bullets are reused.
    auto* initializer = root.AddComponent<BulletInitializer>();
    initializer->bulletBody = body;
    initializer->bulletRigidBodyImpulseComponent = push;
    initializer->bulletPhysDamageItemComponent = damage;
    initializer->bulletDestroyer = destroyer;
    initializer->rend = picture;
    initializer->trailRenderers = {engine::Ref<engine::TrailRenderer>(trail)};
}

// Unlike the bullet, the case has its rigid body on the root, and only the picture is a child. The
// root itself therefore moves and turns, and the picture follows.
void BuildCase(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("IgnoreGameplayObjects"));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.02f);
    body->SetAngularVelocity(720.0f);
    engine::GameObject* sprite = engine::GameObject::Create("Sprite", &root.GetTransform());
    auto* picture = Picture(*sprite, "Sprites/Weapons/GoldenPistol/Case", WeaponOrder + 1);
    auto* push = root.AddComponent<Game::Weapons::Controls::Physics::WeaponRigidBodyImpulse>();
    // The push waits for the initialiser, which holds a pointer to it, so merely enabling a case
    // doesn't throw it.
    push->playOnEnable = false;
    push->targetRigidBody = body;
    push->directionType = Game::Weapons::Controls::Physics::ImpulseDirectionType::DirectionTransformUp;
    push->impulseSpeed = 3.0f * L;
    push->spreadValue = 25.0f;
    auto* initializer = root.AddComponent<BulletCaseInitializer>();
    initializer->rend = picture;
    initializer->bodyImpulseComponent = push;
}

// The launcher doesn't own the director, binder or receiver; they are components of the weapon.
// Several launchers may share one set, and the receiver may be null when a timeline sends no
// signals.
std::unique_ptr<Game::Weapons::Timelines::WeaponTimelineLauncher> Player(
    const char* name, bool loop, engine::PlayableDirector* director,
    Utils::Timeline::PlayableDirectorBinder* binder,
    Game::Weapons::Timelines::WeaponTimelineSignalReceiver* signals) {
    auto player = std::make_unique<Game::Weapons::Timelines::WeaponTimelineLauncher>();
    player->timelineAssetName = name;
    player->isLoop = loop;
    player->playableDirector = director;
    player->binder = binder;
    player->signalReceiver = signals;
    return player;
}

// Adds a director and its binder to one object and returns the binder, from which the director can
// be reached again.
Utils::Timeline::PlayableDirectorBinder* Director(engine::GameObject& object,
                                                  std::initializer_list<engine::GameObject*> tracks) {
    auto* director = object.AddComponent<engine::PlayableDirector>();
    // Nothing plays by itself: timelines are started through the launchers.
    director->SetPlayOnAwake(false);
    auto* binder = object.AddComponent<Utils::Timeline::PlayableDirectorBinder>();
    binder->playableDirector = director;
    for (engine::GameObject* track : tracks) {
        // The key of a binding is the object's own name, so "Hammer", "Flash", "Magazine" and
        // "Glint" must agree with the track names in the timelines. Renaming an object here
        // changes its key.
        binder->binds.push_back({track->Name(), engine::ObjectRef(track)});
    }
    return binder;
}

// The gun: its picture, the parts the timelines show, the cycle's director with the signal receiver
// on the root, the glint's director on a child, and the shot launchers. `bullets` fills the
// launcher that shoots.
template <class FillShot>
void BuildGun(engine::GameObject& root, const GunLook& look, FillShot fillShot) {
    const std::string folder = std::string("Sprites/Weapons/") + look.sprites + "/";
    engine::GameObject* gun = engine::GameObject::Create("Gun", &root.GetTransform());
    Picture(*gun, folder + "Gun", WeaponOrder);
    engine::GameObject* muzzle = Child(*gun, "Muzzle", look.muzzle);
    // The flash hangs on the muzzle with no offset, so moving the muzzle point in GunLook moves
    // the flash and the bullets' start together.
    engine::GameObject* flash =
        Shown(*muzzle, "Flash", {0.0f, 0.0f}, "Sprites/Weapons/GoldenPistol/Flash", WeaponOrder + 2);
    engine::GameObject* hammer =
        Shown(*gun, "Hammer", look.hammer, "Sprites/Weapons/GoldenPistol/Hammer", WeaponOrder - 1);
    // The magazine sits 0.12 below the grab point: at (-0.04, -0.27) for the golden gun and
    // (-0.055, -0.32) for the royal one.
    engine::GameObject* magazine = Shown(*gun, "Magazine", {look.grab.x, look.grab.y - 0.12f},
                                         "Sprites/Weapons/GoldenPistol/Magazine", WeaponOrder - 1);
    engine::GameObject* glint =
        Shown(*gun, "Glint", look.glint, "Sprites/Weapons/GoldenPistol/Glint", WeaponOrder + 1);
    engine::GameObject* ejector = Child(*gun, "CaseEjector", {0.05f, 0.09f});
    // The grab point is a child of the root, not of the gun picture, so moving the picture alone
    // leaves the hold where it is.
    engine::GameObject* grab = Child(root, "GrabPoint", look.grab);

    // The three parts belong to the firing cycle; the glint is left out because its own director
    // drives it.
    Utils::Timeline::PlayableDirectorBinder* cycle = Director(root, {hammer, flash, magazine});
    auto* signals = root.AddComponent<Game::Weapons::Timelines::WeaponTimelineSignalReceiver>();
    // The signal's name appears twice: once to pick the signal asset and once as the argument
    // handed to React. Both have to match what the timeline and the receiver expect.
    root.AddComponent<engine::SignalReceiver>()
        ->Reaction(engine::SignalAsset::Named("Shoot"))
        .AddBound(engine::Ref<Game::Weapons::Timelines::WeaponTimelineSignalReceiver>(signals),
                  &Game::Weapons::Timelines::WeaponTimelineSignalReceiver::React, std::string("Shoot"));
    // A director plays one timeline at a time, so the glint has its own on a separate object and
    // can go on looping while the cycle moves from one timeline to the next.
    engine::GameObject* glintPlayer = engine::GameObject::Create("GlintPlayer", &root.GetTransform());
    Utils::Timeline::PlayableDirectorBinder* background = Director(*glintPlayer, {glint});

    auto* item = root.AddComponent<FirearmWeaponItemAnimated>();
    engine::PlayableDirector* director = cycle->playableDirector.Get();
    // These four launchers share one director, so starting one timeline takes the place of
    // another. Of the four, "Shoot" alone loops.
    item->animationLaunchers.push_back(Player("Start", false, director, cycle, signals));
    item->animationLaunchers.push_back(Player("Shoot", true, director, cycle, signals));
    item->animationLaunchers.push_back(Player("Reload", false, director, cycle, signals));
    item->animationLaunchers.push_back(Player("Idle", false, director, cycle, signals));
    // This launcher gets the glint's director and binder, and no receiver, since the background
    // timeline has no part in firing.
    item->animationLaunchers.push_back(
        Player("Background", true, background->playableDirector.Get(), background, nullptr));
    // The bullet launcher goes into the list first, ahead of the case and the two sounds. It gets
    // the muzzle because that object exists only inside this method.
    fillShot(*item, *muzzle);
    auto cases = std::make_unique<BulletCaseLauncher>();
    // The case is referred to by its template name, so both guns throw the same one.
    cases->bulletCaseTemplate = engine::AssetRef<engine::GameObject>(AnimatedPistolContent::Case);
    cases->spawnTransform = &ejector->GetTransform();
    cases->fadeDelay = AnimatedPistolContent::CaseFadeDelay;
    cases->fadeDuration = AnimatedPistolContent::CaseFadeDuration;
    item->shotLaunchers.Add(std::move(cases));
    item->shotLaunchers.Add(Sound("ShotSound"));
    item->shotLaunchers.Add(Sound("CaseSound"));
    item->grabPoint = &grab->GetTransform();
    item->bulletStartPoint = &muzzle->GetTransform();
    item->revertRoot = &root.GetTransform();
    // Fill is called after the launchers and points are set; anything added below this line would
    // be absent when it runs.
    item->Fill();
}

// The lambda has the only step that differs in kind between the guns: the type of bullet launcher
// and the template it fires.
void BuildGolden(engine::GameObject& root) {
    BuildGun(root, Golden, [](FirearmWeaponItemAnimated& item, engine::GameObject& muzzle) {
        auto bullets = std::make_unique<BulletLauncher>();
        bullets->bulletTemplate = engine::AssetRef<engine::GameObject>(AnimatedPistolContent::GoldenBullet);
        // The launcher takes a list of start points; with the muzzle as its one entry, bullets
        // leave from a single place.
        bullets->launchTransfoms = {engine::Ref<engine::Transform>(&muzzle.GetTransform())};
        item.shotLaunchers.Add(std::move(bullets));
    });
}

void BuildRoyal(engine::GameObject& root) {
    BuildGun(root, Royal, [](FirearmWeaponItemAnimated& item, engine::GameObject& muzzle) {
        auto bullets = std::make_unique<RandomBulletLauncher>();
        // This launcher takes a list of templates to choose from. With one entry the choice is
        // fixed; further bullets can be added here without touching BuildGun.
        bullets->bulletTemplates = {engine::AssetRef<engine::GameObject>(AnimatedPistolContent::RoyalBullet)};
        bullets->launchTransfoms = {engine::Ref<engine::Transform>(&muzzle.GetTransform())};
        item.shotLaunchers.Add(std::move(bullets));
    });
}

}  // namespace

// The bullets are wrapped in lambdas because BuildBullet needs a sprite, a record and a trail
// colour besides the root. The other builders take the root alone and are passed directly.
void AnimatedPistolContent::Register() {
    engine::Templates::Register(GoldenBullet, [](engine::GameObject& root) {
        BuildBullet(root, "Sprites/Weapons/GoldenPistol/Bullet", GoldenRecord,
                    engine::Color(1.0f, 0.85f, 0.3f, 0.9f));
    });
    engine::Templates::Register(RoyalBullet, [](engine::GameObject& root) {
        BuildBullet(root, "Sprites/Weapons/RoyalPistol/Bullet", RoyalRecord,
                    engine::Color(0.8f, 0.65f, 1.0f, 0.9f));
    });
    engine::Templates::Register(Case, BuildCase);
    engine::Templates::Register(GoldenPistol, BuildGolden);
    engine::Templates::Register(RoyalPistol, BuildRoyal);
}

}  // namespace Content
