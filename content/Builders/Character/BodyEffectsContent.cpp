#include "content/Builders/Character/BodyEffectsContent.h"

#include <array>

#include "content/Builders/Character/CharacterContent.h"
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
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffectMark.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffectMark.h"

namespace Content {

namespace {

using Game::TobbleModule::PartName;
using Game::TobbleModule::TobbleBodyPartsEnum;

constexpr float L = Common::Physics2D::WorldScale::Length;

// Each part's length along its local x and its thickness in design units, as the character template
// lays it out (the builder multiplies them by WorldScale::Length).
struct PartSize {
    float length, thickness;
    bool upright;  // its local x points up or down at rest (all but the feet)
};
constexpr std::array<PartSize, 12> Sizes{{
    {0.8f, 0.5f, true},     // Body
    {0.54f, 0.54f, true},   // Head
    {0.35f, 0.13f, true},   // LeftShoulder
    {0.35f, 0.13f, true},   // LeftForearm
    {0.35f, 0.13f, true},   // RightShoulder
    {0.35f, 0.13f, true},   // RightForearm
    {0.4f, 0.18f, true},    // LeftThigh
    {0.32f, 0.15f, true},   // LeftShin
    {0.22f, 0.08f, false},  // LeftFoot
    {0.4f, 0.18f, true},    // RightThigh
    {0.32f, 0.15f, true},   // RightShin
    {0.22f, 0.08f, false},  // RightFoot
}};

// In front of the part sprites (10-13) and the damage marks (30).
constexpr int BoneOrder = 32;
constexpr int ZapOrder = 33;
constexpr int SmokeOrder = 34;
// The bone sprite is 0.4 design units long along its y.
constexpr float BoneSpriteLength = 0.4f;

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, float x = 0.0f, float y = 0.0f,
                          float rotation = 0.0f) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    child->GetTransform().SetLocalPosition(engine::Vector3(x * L, y * L, 0.0f));
    child->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, rotation));
    return child;
}

engine::SpriteRenderer* Draw(engine::GameObject& object, const std::string& sprite, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
    renderer->SetSortingLayerName(CharacterContent::SortingLayerName);
    renderer->SetSortingOrder(order);
    return renderer;
}

// A bone along the part's local x at (x, y), of the given length (design units).
engine::GameObject* Bone(engine::GameObject& mark, const std::string& name, float x, float y, float length,
                         float rotation = -90.0f) {
    engine::GameObject* bone = Child(mark, name, x, y, rotation);
    bone->GetTransform().SetLocalScale(engine::Vector3(1.0f, length / BoneSpriteLength, 1.0f));
    Draw(*bone, "Sprites/Damage/Bone", BoneOrder);
    bone->SetActive(false);
    return bone;
}

void BuildSmoke(engine::GameObject& smoke) {
    auto* system = smoke.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = true;
    main.playOnAwake = true;
    main.duration = 1.0f;
    main.startLifetime = engine::MinMaxCurve(1.2f);
    main.startSpeed = engine::MinMaxCurve(0.3f * L, 0.6f * L);
    main.startSize = engine::MinMaxCurve(0.12f * L, 0.2f * L);
    main.startColor = engine::MinMaxGradient(engine::Color(0.45f, 0.45f, 0.48f, 0.7f));
    main.gravityModifier = -0.05f;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->Emission().rateOverTime = engine::MinMaxCurve(8.0f);
    auto* renderer = smoke.AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSortingLayerName(CharacterContent::SortingLayerName);
    renderer->SetSortingOrder(SmokeOrder);
}

void BuildShockMark(engine::GameObject& root, TobbleBodyPartsEnum part) {
    const PartSize& size = Sizes[static_cast<std::size_t>(part)];
    auto* mark = root.AddComponent<Game::TobbleModule::TobbleEffect::TobbleBodyElectroshockEffectMark>();
    mark->bodyPart = part;
    if (part == TobbleBodyPartsEnum::Head) {
        engine::GameObject* skull = Child(root, "Skull");
        Draw(*skull, "Sprites/Character/Effects/Skull", BoneOrder);
        skull->SetActive(false);
        mark->boneSpriteObjects.emplace_back(skull);
    } else if (part == TobbleBodyPartsEnum::Body) {
        mark->boneSpriteObjects.emplace_back(Bone(root, "Spine", 0.0f, 0.0f, size.length * 0.9f));
        for (int rib = 0; rib < 3; ++rib) {
            mark->boneSpriteObjects.emplace_back(Bone(root, "Rib" + std::to_string(rib + 1),
                                                      0.2f - rib * 0.12f, 0.0f, size.thickness * 0.8f, 0.0f));
        }
    } else {
        mark->boneSpriteObjects.emplace_back(Bone(root, "Bone", 0.0f, 0.0f, size.length * 0.85f));
    }
    engine::GameObject* zap = Child(root, "Zap", 0.0f, 0.0f, 90.0f);
    zap->GetTransform().SetLocalScale(engine::Vector3(size.length / 0.6f, 1.0f, 1.0f));
    Draw(*zap, "Sprites/Character/Effects/Zap", ZapOrder);
    zap->SetActive(false);
    mark->electroshockVFXObject = zap;
    engine::GameObject* smoke = Child(root, "Smoke");
    smoke->SetActive(false);
    BuildSmoke(*smoke);
    mark->smokeEffectObject = smoke;
}

void BuildSkinMark(engine::GameObject& root, TobbleBodyPartsEnum part) {
    const PartSize& size = Sizes[static_cast<std::size_t>(part)];
    root.SetLayer(engine::LayerMask::NameToLayer("IgnoreGameplayObjects"));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.5f);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // The skin flies upright (its rotation is reset when it is thrown).
    box->SetSize(size.upright ? engine::Vector2(size.thickness * L, size.length * L)
                              : engine::Vector2(size.length * L, size.thickness * L));
    auto* fade = root.AddComponent<Game::TobbleModule::Components::TobbleDamageMarkFade>();
    fade->fadeWithSprite = true;
    fade->markStayTime = 1.5f;
    fade->timeToFade = 1.0f;
    fade->destroySceneObjectOnFinish = true;
    auto* mark = root.AddComponent<Game::TobbleModule::TobbleEffect::TobbleBodySkinningEffectMark>();
    mark->bodyPart = part;
    mark->markFade = fade;
    mark->rigidbody2D = body;
}

}  // namespace

std::string BodyEffectsContent::ShockMark(TobbleBodyPartsEnum part) {
    return ShockMarkPrefix + PartName(part);
}

std::string BodyEffectsContent::SkinMark(TobbleBodyPartsEnum part) {
    return SkinMarkPrefix + PartName(part);
}

void BodyEffectsContent::Register() {
    for (int type = 0; type <= static_cast<int>(TobbleBodyPartsEnum::RightFoot); ++type) {
        const auto part = static_cast<TobbleBodyPartsEnum>(type);
        engine::Templates::Register(ShockMark(part),
                                    [part](engine::GameObject& root) { BuildShockMark(root, part); });
        engine::Templates::Register(SkinMark(part),
                                    [part](engine::GameObject& root) { BuildSkinMark(root, part); });
    }
}

}  // namespace Content
