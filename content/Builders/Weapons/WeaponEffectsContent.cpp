/*
 * Builds the weapons' particle effects from a table of settings and wires blood into damaging
 * objects. Register hands the template store one small builder per effect, and both those builders
 * and BuildInto end in Build, which turns one Effect into a particle system and its renderer. The
 * blood half is separate and has an order: AddBlood creates the handler and stores it in the
 * damage item, and AddBloodSpots then extends that same handler. Lengths in the table are design
 * units and are scaled in Build, so new effects should be written unscaled.
 */
#include "content/Builders/Weapons/WeaponEffectsContent.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodItemSpotsSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodParticlesSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodScreenSpotsSetting.h"
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Timelines/WeaponTimelineContent.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/CallbackLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/PhysDamageItemBase.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"

namespace Content {

namespace {

// Effects draw in front of the character's parts and marks.
constexpr int EffectOrder = 40;

// What one effect differs in; speeds, sizes, gravity and radius in design units (WorldScale).
struct Effect {
    // File name under Sprites/Weapons/Effects/, which also goes into the material's name. Effects
    // may share one sprite and differ by colour, as the muzzle flash and the explosion do with
    // "Flash".
    const char* sprite;
    engine::Color color;
    float duration;
    engine::MinMaxCurve lifetime;
    engine::MinMaxCurve speed;
    engine::MinMaxCurve size;
    // Share of gravity the particles feel: at 0 they are not pulled, at 1 they fall with the full
    // design gravity, and below 0 they rise.
    float gravity;
    int burst;  // particles emitted at once when played (0: only what is emitted)
    engine::ParticleSystemShapeType shape;
    float radius;
    float angle;
};

// A one-shot effect plays as it wakes and goes with its last particle; the others wait to be played.
void Build(engine::GameObject& root, const Effect& effect, bool oneShot = false) {
    // Built asleep, so that a live object's system wakes only once its settings (bursts included)
    // are complete.
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false);
    auto* system = root.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    // One play gives one run. A one-shot effect relies on this as well, since a looping system
    // would not come to the stop that triggers its destruction.
    main.loop = false;
    main.playOnAwake = oneShot;
    if (oneShot) {
        // The stop action removes the object, which suits a copy made for a single use but would
        // take a pooled copy away from its pool.
        main.stopAction = engine::ParticleSystemStopAction::Destroy;
    }
    main.duration = effect.duration;
    main.startLifetime = effect.lifetime;
    constexpr float L = Common::Physics2D::WorldScale::Length;
    main.startSpeed = effect.speed;
    // The curve has to be assigned before its multiplier is scaled, because the assignment
    // replaces the whole curve and would wipe a scale set earlier. The table's own multiplier is
    // kept as a factor; the size below is handled the same way.
    main.startSpeed.SetMultiplier(effect.speed.Multiplier() * L);
    main.startSize = effect.size;
    main.startSize.SetMultiplier(effect.size.Multiplier() * L);
    main.startColor = engine::MinMaxGradient(effect.color);
    // The particles' gravity is the design one: the modifier carries the scale.
    main.gravityModifier = effect.gravity * L;
    // Particles live in world space, so those already emitted stay where they are when the weapon
    // or wall that emitted them moves on.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    auto& emission = system->Emission();
    // With no emission over time, particles come only from the burst below or from an explicit
    // request to emit.
    emission.rateOverTime = engine::MinMaxCurve(0.0f);
    if (effect.burst > 0) {
        // The burst fires at time 0, the moment the effect is played. An effect with a burst of 0,
        // such as the case ejection, gets no entry here and stays empty until something asks it to
        // emit.
        emission.bursts.push_back({0.0f, engine::MinMaxCurve(static_cast<float>(effect.burst))});
    }
    auto& shape = system->Shape();
    shape.shapeType = effect.shape;
    shape.radius = effect.radius * L;
    // The radius above is a length and takes the world scale; the angle is not, so it goes in as
    // written.
    shape.angle = effect.angle;
    auto* renderer = root.AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSortingOrder(EffectOrder);
    // A material of the effect's own sprite; without the sprite the default dot stays.
    if (auto sprite = engine::Resources::Load<engine::Sprite>(std::string("Sprites/Weapons/Effects/") +
                                                              effect.sprite)) {
        // Each build makes its own material, so changing the material of one built effect does not
        // touch another. The texture is passed whole, and the tint comes from the start colour set
        // above.
        auto material = engine::Material::Create();
        material->SetName(std::string("WeaponEffect-") + effect.sprite);
        material->SetMainTexture(sprite->GetTexture());
        renderer->SetSharedMaterial(std::move(material));
    }
    // Puts back the state the object came with: one that was active wakes here with complete
    // settings, and one that was asleep stays asleep until its owner wakes it.
    root.SetActive(wasActive);
}

using Shape = engine::ParticleSystemShapeType;

// A short yellow burst thrown forwards (the object's right axis is the barrel's).
const Effect MuzzleFlashEffect{"Flash",
                               engine::Color(1.0f, 0.85f, 0.3f, 1.0f),
                               0.1f,
                               engine::MinMaxCurve(0.04f, 0.08f),
                               engine::MinMaxCurve(0.5f, 2.0f),
                               engine::MinMaxCurve(0.12f, 0.25f),
                               0.0f,
                               6,
                               Shape::Cone,
                               0.02f,
                               20.0f};
// One brass case per emission, thrown up and falling.
const Effect CaseEjectionEffect{"Case",
                                engine::Color(0.85f, 0.65f, 0.2f, 1.0f),
                                1.0f,
                                engine::MinMaxCurve(0.8f, 1.0f),
                                engine::MinMaxCurve(1.5f, 2.5f),
                                engine::MinMaxCurve(0.06f),
                                1.0f,
                                0,
                                Shape::Cone,
                                0.01f,
                                15.0f};
// Ten sparks leave a small circle at 2 to 5 units a second and live 0.15 to 0.3 seconds, so they
// cover roughly 2 * 0.15 = 0.3 to 5 * 0.3 = 1.5 design units, bent down by half gravity.
const Effect HitSparksEffect{"Spark",
                             engine::Color(1.0f, 0.9f, 0.5f, 1.0f),
                             0.3f,
                             engine::MinMaxCurve(0.15f, 0.3f),
                             engine::MinMaxCurve(2.0f, 5.0f),
                             engine::MinMaxCurve(0.04f, 0.08f),
                             0.5f,
                             10,
                             Shape::Circle,
                             0.05f,
                             25.0f};
// A slow grey puff that rises a little.
const Effect DustPuffEffect{"Dust",
                            engine::Color(0.6f, 0.55f, 0.5f, 0.6f),
                            0.7f,
                            engine::MinMaxCurve(0.4f, 0.7f),
                            engine::MinMaxCurve(0.3f, 0.8f),
                            engine::MinMaxCurve(0.2f, 0.4f),
                            -0.05f,
                            6,
                            Shape::Circle,
                            0.1f,
                            25.0f};

// The finger's slap: a pale flick of a few sparks where the finger struck.
const Effect FingerHitEffect{"Spark",
                             engine::Color(1.0f, 0.95f, 0.85f, 0.9f),
                             0.2f,
                             engine::MinMaxCurve(0.1f, 0.2f),
                             engine::MinMaxCurve(1.0f, 3.0f),
                             engine::MinMaxCurve(0.05f, 0.1f),
                             0.0f,
                             8,
                             Shape::Circle,
                             0.05f,
                             25.0f};

// A grenade's fireball: a wide orange burst that slows and rises a little.
const Effect ExplosionEffect{"Flash",
                             engine::Color(1.0f, 0.55f, 0.15f, 1.0f),
                             0.6f,
                             engine::MinMaxCurve(0.25f, 0.55f),
                             engine::MinMaxCurve(1.5f, 5.0f),
                             engine::MinMaxCurve(0.3f, 0.7f),
                             -0.1f,
                             40,
                             Shape::Circle,
                             0.2f,
                             25.0f};

}  // namespace

void WeaponEffectsContent::Register() {
    Game::Weapons::Timelines::WeaponTimelineContent::Register();
    // The builders capture nothing. They refer to the constant effects above, which live as long
    // as the program, so a template can be built at any later time.
    engine::Templates::Register(MuzzleFlash,
                                [](engine::GameObject& root) { Build(root, MuzzleFlashEffect); });
    engine::Templates::Register(CaseEjection,
                                [](engine::GameObject& root) { Build(root, CaseEjectionEffect); });
    engine::Templates::Register(HitSparks, [](engine::GameObject& root) { Build(root, HitSparksEffect); });
    engine::Templates::Register(DustPuff, [](engine::GameObject& root) { Build(root, DustPuffEffect); });
    engine::Templates::Register(Explosion, [](engine::GameObject& root) { Build(root, ExplosionEffect); });
    // The one effect registered as one-shot; the flag makes each copy play when it wakes and
    // destroy itself afterwards.
    engine::Templates::Register(FingerHit,
                                [](engine::GameObject& root) { Build(root, FingerHitEffect, true); });
}

void WeaponEffectsContent::BuildInto(const char* path, engine::GameObject& root) {
    // Copied into a string so that the comparison below is by text; comparing two char pointers
    // would compare addresses. The path must not be null.
    const std::string wanted = path;
    const std::pair<const char*, const Effect*> effects[] = {{MuzzleFlash, &MuzzleFlashEffect},
                                                             {CaseEjection, &CaseEjectionEffect},
                                                             {HitSparks, &HitSparksEffect},
                                                             {DustPuff, &DustPuffEffect}};
    for (const auto& [effectPath, effect] : effects) {
        if (wanted == effectPath) {
            // Build adds new components to the object, so calling this twice on one object would
            // stack a second particle system on it.
            Build(root, *effect);
        }
    }
}

// Creates the particle setting, puts it in a new handler and makes that handler the damage item's
// own. Call it once per object: a second call would add another pair and point the item at the
// newer handler.
void WeaponEffectsContent::AddBlood(
    engine::GameObject& root, Game::Weapons::Typical::PhysDamageItemBase& damage,
    std::shared_ptr<const Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponEffectsConfig>
        effects) {
    auto* particles = root.AddComponent<Game::Weapons::Blood::WeaponBloodParticlesSetting>();
    // A null config is accepted here and simply stored, as the arena walls do.
    particles->effectsConfig = std::move(effects);
    auto* blood = root.AddComponent<Game::Weapons::Blood::WeaponBloodSettingsHandler>();
    blood->settings = {engine::Ref<Game::Weapons::Blood::WeaponBloodSetting>(particles)};
    // This link is what AddBloodSpots looks for later, so it has to be in place before that call.
    damage.bloodSettingsHandler = blood;
}

void WeaponEffectsContent::AddBloodSpots(engine::GameObject& root,
                                         Game::Weapons::Typical::WeaponPhysDamageItem& damage,
                                         int maxItemSpots) {
    using namespace Game::Weapons::Blood;
    // Without a handler from AddBlood there is nothing to extend, and the object is left
    // unchanged.
    WeaponBloodSettingsHandler* handler = damage.bloodSettingsHandler.Get();
    if (handler == nullptr) {
        return;
    }
    // Appended rather than assigned, so the particle setting from AddBlood stays first in the
    // list. With maxItemSpots at 0 the handler ends with two settings, and with 5 it ends with
    // three.
    handler->settings.emplace_back(root.AddComponent<WeaponBloodScreenSpotsSetting>());
    if (maxItemSpots > 0) {
        auto* item = root.AddComponent<WeaponBloodItemSpotsSetting>();
        item->maxCountOfSpots = maxItemSpots;
        // The spots show only on the object's own sprite.
        if (const auto* picture = root.GetComponent<engine::SpriteRenderer>()) {
            // The mask takes the sprite the renderer holds at this moment, so the object's picture
            // must be set before this call. An object without a renderer of its own gets the spots
            // setting but no mask.
            root.AddComponent<engine::SpriteMask>()->SetSprite(picture->GetSprite());
        }
        handler->settings.emplace_back(item);
    }
    auto call = std::make_unique<Game::Weapons::Typical::Launchers::CallbackLauncher>();
    // The cast picks the EmitBlood overload that takes no arguments; the bare name would be
    // ambiguous between overloads.
    call->OnCallback.AddBound(
        engine::Ref<WeaponBloodSettingsHandler>(handler),
        static_cast<void (WeaponBloodSettingsHandler::*)()>(&WeaponBloodSettingsHandler::EmitBlood));
    // The damage item's launcher list takes ownership of the callback, which ties the spots to its
    // damaging hits.
    damage.damageHitLaunchers.Add(std::move(call));
}

}  // namespace Content
