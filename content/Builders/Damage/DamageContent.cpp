/*
 * Builds what the character's injuries look like: hidden marks for each body part, stumps for torn
 * joints, particle bursts, spots on the arena and loose bones. Marks go through Mark and Child,
 * which place them in design units and scale by L. Names tie the pieces together: a part's child
 * carries the part's name, and a mark's name is made from its sprite family or its joint. Register
 * binds the builders to template paths, while AddBones is called directly on an object that
 * already exists.
 */
#include "content/Builders/Damage/DamageContent.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"

namespace Content {

namespace {

using Game::TobbleModule::PartName;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::Components::TobbleDamageMarkFade;

// Every physical part with its parent in the part tree.
constexpr std::pair<TobbleBodyPartsEnum, TobbleBodyPartsEnum> Joints[] = {
    {TobbleBodyPartsEnum::Head, TobbleBodyPartsEnum::Body},
    {TobbleBodyPartsEnum::LeftShoulder, TobbleBodyPartsEnum::Body},
    {TobbleBodyPartsEnum::LeftForearm, TobbleBodyPartsEnum::LeftShoulder},
    {TobbleBodyPartsEnum::RightShoulder, TobbleBodyPartsEnum::Body},
    {TobbleBodyPartsEnum::RightForearm, TobbleBodyPartsEnum::RightShoulder},
    {TobbleBodyPartsEnum::LeftThigh, TobbleBodyPartsEnum::Body},
    {TobbleBodyPartsEnum::LeftShin, TobbleBodyPartsEnum::LeftThigh},
    {TobbleBodyPartsEnum::LeftFoot, TobbleBodyPartsEnum::LeftShin},
    {TobbleBodyPartsEnum::RightThigh, TobbleBodyPartsEnum::Body},
    {TobbleBodyPartsEnum::RightShin, TobbleBodyPartsEnum::RightThigh},
    {TobbleBodyPartsEnum::RightFoot, TobbleBodyPartsEnum::RightShin},
};

// Marks sit in front of the part sprites.
constexpr int MarkOrder = 30;

// Positions, sizes and speeds below are in design units (WorldScale), multiplied by L when built.
constexpr float L = Common::Physics2D::WorldScale::Length;

// Takes x and y in design units and multiplies them by L itself, so a caller that passes an
// already scaled value would scale it twice. The parent is set without keeping the world position,
// which makes the offset local to the parent.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, float x = 0.0f,
                          float y = 0.0f) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    child->GetTransform().SetLocalPosition(engine::Vector3(x * L, y * L, 0.0f));
    return child;
}

// One hidden mark: a shape sprite that stays, then fades out.
engine::GameObject* Mark(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                         float x, float y, float stay) {
    // The position is local to the body part, so the mark moves and turns with it.
    engine::GameObject* mark = Child(parent, name, x, y);
    auto* renderer = mark->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Damage/" + sprite));
    renderer->SetSortingOrder(MarkOrder);
    // The fade component works on the renderers in its list, so the sprite has to be added there
    // to fade at all. The fade itself takes 2 seconds; the time before it comes from the caller.
    auto* fade = mark->AddComponent<TobbleDamageMarkFade>();
    fade->FadingSpriteRenderers.emplace_back(renderer);
    fade->fadeWithSprite = true;
    fade->markStayTime = stay;
    fade->timeToFade = 2.0f;
    // Hidden as the last step, when renderer and fade are fully set up. Showing the mark is then
    // just a matter of activating the object.
    mark->SetActive(false);
    return mark;
}

// A part child per physical part with three marks of the sprite family.
void BuildMarkSet(engine::GameObject& root, const std::string& family, float stay) {
    // Small offsets in design units keep the three marks of a part from lying exactly on each
    // other.
    const std::pair<float, float> spots[] = {{0.04f, 0.03f}, {-0.05f, -0.02f}, {0.01f, -0.06f}};
    // Walks the enum from 0 up to and including RightFoot. This needs the physical parts to be
    // numbered without gaps and RightFoot to be the last of them.
    for (int type = 0; type <= static_cast<int>(TobbleBodyPartsEnum::RightFoot); ++type) {
        engine::GameObject* part = Child(root, PartName(static_cast<TobbleBodyPartsEnum>(type)));
        for (int i = 0; i < 3; ++i) {
            // One string serves as the object's name and the sprite's file name: family "Bruise"
            // with i = 0 gives "Bruise1", loaded from "Sprites/Damage/Bruise1". A new family
            // therefore needs sprites numbered 1 to 3.
            Mark(*part, family + std::to_string(i + 1), family + std::to_string(i + 1), spots[i].first,
                 spots[i].second, stay);
        }
    }
}

// The system neither loops nor plays on awake, so a stump bleeds only once something plays it. At
// 30 particles a second for 1 second that makes about 30 drops.
void AddStumpBlood(engine::GameObject& mark) {
    engine::GameObject* blood = Child(mark, "TearingOffBlood");
    auto* system = blood->AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 1.0f;
    main.startLifetime = engine::MinMaxCurve(0.8f);
    main.startSpeed = engine::MinMaxCurve(1.5f * L, 3.0f * L);
    main.startSize = engine::MinMaxCurve(0.06f * L);
    main.startColor = engine::MinMaxGradient(engine::Color(0.75f, 0.0f, 0.0f, 1.0f));
    main.gravityModifier = 1.0f * L;
    // Simulated in world space, so drops already in the air don't follow the body as it moves.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The emitter's cone keeps its mouth of one design unit.
    system->Shape().radius = 1.0f * L;
    system->Emission().rateOverTime = engine::MinMaxCurve(30.0f);
    blood->AddComponent<engine::ParticleSystemRenderer>();
}

// Each joint has a stump mark on both sides; only the parent's side bleeds.
void BuildTearingOff(engine::GameObject& root) {
    // All part children are created before any joint is handled. The Find calls of the second loop
    // then succeed for both sides of a joint, whatever the order of the Joints table.
    for (int type = 0; type <= static_cast<int>(TobbleBodyPartsEnum::RightFoot); ++type) {
        Child(root, PartName(static_cast<TobbleBodyPartsEnum>(type)));
    }
    for (const auto& [part, parent] : Joints) {
        // The parent comes first in the name: the left shin's joint is "TearingOff_", the thigh's
        // name, "_" and the shin's name. Both sides use the same name and differ only in the part
        // they hang under.
        const std::string name = "TearingOff_" + PartName(parent) + "_" + PartName(part);
        engine::Transform* own = root.GetTransform().Find(PartName(part));
        engine::Transform* stump = root.GetTransform().Find(PartName(parent));
        Mark(own->GetGameObject(), name, "Stump", 0.0f, 0.0f, -1.0f);
        // The eleven joints give 22 stump marks, 11 of them with blood.
        AddStumpBlood(*Mark(stump->GetGameObject(), name, "Stump", 0.0f, 0.0f, -1.0f));
    }
}

// Has no emission rate and no bursts and doesn't play on awake, so it throws out nothing by
// itself. The number of drops has to come from the code that uses it.
void BuildBloodBurst(engine::GameObject& root) {
    auto* system = root.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 0.5f;
    main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
    main.startSpeed = engine::MinMaxCurve(1.5f * L, 4.0f * L);
    main.startSize = engine::MinMaxCurve(0.08f * L, 0.16f * L);
    main.startColor = engine::MinMaxGradient(engine::Color(0.8f, 0.0f, 0.0f, 1.0f));
    main.gravityModifier = 1.0f * L;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->Shape().radius = 1.0f * L;
    system->Emission().rateOverTime = engine::MinMaxCurve(0.0f);
    root.AddComponent<engine::ParticleSystemRenderer>();
}

// A flash of fire-coloured sparks thrown out all round, with its bang; it goes when they are out.
void BuildMediumExplosion(engine::GameObject& root) {
    auto* system = root.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = false;
    main.duration = 0.6f;
    main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    main.startSpeed = engine::MinMaxCurve(3.0f * L, 7.0f * L);
    main.startSize = engine::MinMaxCurve(0.15f * L, 0.35f * L);
    main.startColor = engine::MinMaxGradient(engine::Color(1.0f, 0.55f, 0.1f, 1.0f));
    main.gravityModifier = 0.2f * L;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The object destroys itself once the system has stopped. The sound source added below sits on
    // the same object and goes with it.
    main.stopAction = engine::ParticleSystemStopAction::Destroy;
    auto& emission = system->Emission();
    emission.rateOverTime = engine::MinMaxCurve(0.0f);
    // All 40 sparks leave at time 0; with the rate at zero no more follow.
    emission.bursts.push_back({0.0f, engine::MinMaxCurve(40.0f)});
    system->Shape().shapeType = engine::ParticleSystemShapeType::Circle;
    system->Shape().radius = 0.4f * L;
    root.AddComponent<engine::ParticleSystemRenderer>();
    auto* bang = root.AddComponent<engine::AudioSource>();
    bang->SetClip(engine::Resources::Load<engine::AudioClip>(DamageContent::MediumExplosionSound));
    bang->SetPlayOnAwake(true);
}

// One bone: a shape on a free body of about its own size.
void Bone(engine::GameObject& bones, const std::string& name, const std::string& sprite, float x, float y,
          engine::Vector2 size, bool round) {
    engine::GameObject* bone = Child(bones, name, x, y);
    auto* renderer = bone->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Damage/" + sprite));
    renderer->SetSortingOrder(MarkOrder);
    bone->AddComponent<engine::Rigidbody2D>();
    if (round) {
        // A round bone uses only size.x, as a diameter: 0.3 gives a radius of 0.15 design units.
        // The box uses both sides.
        bone->AddComponent<engine::CircleCollider2D>()->SetRadius(size.x * 0.5f * L);
    } else {
        bone->AddComponent<engine::BoxCollider2D>()->SetSize(size * L);
    }
}

// A spot splashed on the arena: a blood-spot sprite enlarged to the set's size, over the arena's
// floor and background and behind the character.
void BuildScreenSpot(engine::GameObject& root, int variant, float scale) {
    // The factor L is applied to the object's scale here, so the sprite grows with the world. The
    // spot has no fade component and stays as it is.
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(
        engine::Resources::Load<engine::Sprite>("Sprites/Damage/BloodSpot" + std::to_string(variant)));
    renderer->SetSortingOrder(DamageContent::ScreenSpotOrder);
    root.GetTransform().SetLocalScale(engine::Vector3(scale * L, scale * L, 1.0f));
}

}  // namespace

// Offsets are relative to the bones object, from the skull at 0.55 down to the legs at -0.5, with
// arms and legs mirrored in x. Each call adds a full set of seven, so call it once per object.
void DamageContent::AddBones(engine::GameObject& bones) {
    Bone(bones, "Skull", "Skull", 0.0f, 0.55f, {0.3f, 0.3f}, true);
    Bone(bones, "Ribs", "Ribs", 0.0f, 0.15f, {0.32f, 0.36f}, false);
    Bone(bones, "Pelvis", "Pelvis", 0.0f, -0.15f, {0.3f, 0.14f}, false);
    Bone(bones, "LeftArmBone", "Bone", -0.3f, 0.15f, {0.08f, 0.4f}, false);
    Bone(bones, "RightArmBone", "Bone", 0.3f, 0.15f, {0.08f, 0.4f}, false);
    Bone(bones, "LeftLegBone", "Bone", -0.1f, -0.5f, {0.08f, 0.4f}, false);
    Bone(bones, "RightLegBone", "Bone", 0.1f, -0.5f, {0.08f, 0.4f}, false);
}

void DamageContent::Register() {
    engine::Templates::Register(BruiseMarks,
                                [](engine::GameObject& root) { BuildMarkSet(root, "Bruise", 5.0f); });
    engine::Templates::Register(BloodSpotMarks,
                                [](engine::GameObject& root) { BuildMarkSet(root, "BloodSpot", 5.0f); });
    engine::Templates::Register(ScorchMarks,
                                [](engine::GameObject& root) { BuildMarkSet(root, "Scorch", 5.0f); });
    engine::Templates::Register(TearingOffMarks, BuildTearingOff);
    engine::Templates::Register(BloodBurst, BuildBloodBurst);
    engine::Templates::Register(MediumExplosion, BuildMediumExplosion);
    // Three sizes with three variants make nine templates. "Medium" with variant 2 becomes
    // "Templates/Damage/ScreenSpots/Medium2" and shows the sprite BloodSpot2 at scale 2.5.
    const std::pair<const char*, float> sizes[] = {{"Small", 1.5f}, {"Medium", 2.5f}, {"Large", 4.0f}};
    for (const auto& [size, scale] : sizes) {
        for (int variant = 1; variant <= 3; ++variant) {
            // Variant and scale are captured by value, because the loop variables are gone when
            // the template is built later. Scale comes from a structured binding and is copied
            // through an initialiser, as C++17 doesn't let a lambda capture such a name directly.
            engine::Templates::Register(std::string(ScreenSpots) + size + std::to_string(variant),
                                        [variant, scale = scale](engine::GameObject& root) {
                                            BuildScreenSpot(root, variant, scale);
                                        });
        }
    }
}

}  // namespace Content
