/*
 * Builds the character's body effects in two ways. Register enters builder functions under
 * template paths for the shock and skin marks, the split masks and chips, the small clone and the
 * flying piece, while AddToCharacter fits a character under construction with an Effects child and
 * components on its parts. The two meet through path strings, so the Splits table, SplitPath and
 * the template constants serve both sides and keep the paths equal. AddToCharacter finds parts by
 * name under Skeleton, so the skeleton has to stand before it runs. Lengths are written in design
 * units and multiplied by L where they become positions or collider sizes.
 */
#include "content/Builders/Character/BodyEffectsContent.h"

#include <array>

#include "content/Builders/Character/CharacterContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Resources.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/ICollision2DEnter.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleClone.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Helium/TobbleHeliumController.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureEventsHandler.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleToxicityHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/CloningTobbleEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffectMark.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffectMark.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleParticlesSystem.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/ZombieTobbleParticle.h"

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
// Indexed by the numeric value of TobbleBodyPartsEnum, so the rows have to stay in enum order. The
// lengths and thicknesses repeat those of Layout in CharacterContent.cpp; a part resized there
// needs the same change here, or its bones, ice, skin and split masks no longer fit it.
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
// The zig-zag has to lie over the bones and the smoke over both, hence three consecutive orders.
constexpr int ZapOrder = 33;
constexpr int SmokeOrder = 34;
// The bone sprite is 0.4 design units long along its y.
constexpr float BoneSpriteLength = 0.4f;

// Makes a child whose x, y and rotation are read in the parent's frame: x and y in design units,
// the rotation in degrees about z. The scale is left alone, so callers that stretch a sprite set
// it afterwards.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, float x = 0.0f, float y = 0.0f,
                          float rotation = 0.0f) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    child->GetTransform().SetLocalPosition(engine::Vector3(x * L, y * L, 0.0f));
    child->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, rotation));
    return child;
}

// Sets the sorting layer itself because marks and the small clone are templates of their own,
// which the layer loop at the end of the character's builder does not reach.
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
    // The sprite is long along its y, so the default turn of -90 degrees lays it along the part's
    // x. The ribs pass 0 and therefore lie across the part.
    engine::GameObject* bone = Child(mark, name, x, y, rotation);
    // Stretches the sprite along its own y to the wanted length. The spine of the Body is 0.8 *
    // 0.9 = 0.72 long, which gives a scale of 0.72 / 0.4 = 1.8; a rib is 0.5 * 0.8 = 0.4 long and
    // keeps a scale of 1.
    bone->GetTransform().SetLocalScale(engine::Vector3(1.0f, length / BoneSpriteLength, 1.0f));
    // Electric white, to show through the skin against the arena.
    Draw(*bone, "Sprites/Character/Effects/Bone", BoneOrder);
    // Starts hidden; the mark keeps a reference to it in boneSpriteObjects, through which it can
    // be shown.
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
    // Negative gravity makes the smoke drift upwards.
    main.gravityModifier = -0.05f;
    // Simulated in world space, so puffs already emitted stay behind when the part moves instead
    // of swinging along with it.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->Emission().rateOverTime = engine::MinMaxCurve(8.0f);
    auto* renderer = smoke.AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetSortingLayerName(CharacterContent::SortingLayerName);
    renderer->SetSortingOrder(SmokeOrder);
}

// Builds the shock mark for one part: a skull for the Head, a spine with three ribs for the Body,
// a single bone for the remaining parts, then the zig-zag and the smoke. Everything visible starts
// inactive and is recorded in the mark component, so a new visual has to be both hidden and
// recorded here.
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
        // The ribs sit at x = 0.2, 0.08 and -0.04 along the Body. Its x points up at rest, so they
        // fall around the chest and leave the lower trunk to the spine alone.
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
    // Deactivated before BuildSmoke adds the emitter, since that emitter is set to play on awake
    // and would otherwise be added to an active object.
    smoke->SetActive(false);
    BuildSmoke(*smoke);
    mark->smokeEffectObject = smoke;
}

// Builds the loose piece of skin for one part: a light body with a box, a fade that destroys the
// object when it finishes, and the mark that refers to both. No sprite is set here.
void BuildSkinMark(engine::GameObject& root, TobbleBodyPartsEnum part) {
    const PartSize& size = Sizes[static_cast<std::size_t>(part)];
    root.SetLayer(engine::LayerMask::NameToLayer("IgnoreGameplayObjects"));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.5f);
    // The box takes its axes from the upright pose, not from the part's local x. For the Body that
    // is 0.5 wide by 0.8 tall, with length and thickness swapped; a foot, which lies flat at rest,
    // stays 0.22 wide by 0.08 tall.
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // The skin flies upright (its rotation is reset when it is thrown).
    box->SetSize(size.upright ? engine::Vector2(size.thickness * L, size.length * L)
                              : engine::Vector2(size.length * L, size.thickness * L));
    auto* fade = root.AddComponent<Game::TobbleModule::Components::TobbleDamageMarkFade>();
    fade->fadeWithSprite = true;
    fade->markStayTime = 1.5f;
    fade->timeToFade = 1.0f;
    // Lets the thrown piece remove itself after its stay and fade times, so pieces do not pile up
    // in the scene.
    fade->destroySceneObjectOnFinish = true;
    auto* mark = root.AddComponent<Game::TobbleModule::TobbleEffect::TobbleBodySkinningEffectMark>();
    mark->bodyPart = part;
    mark->markFade = fade;
    // The mark is handed the body and the fade directly, so both components have to be added
    // before this point.
    mark->rigidbody2D = body;
}

using namespace Game::TobbleModule;
using EffectRef = engine::Ref<TobbleEffect::TobbleEffect>;

// Part sprites: 10 (Head 11), the face 12, ropes 13; the effects lie above them.
constexpr int IceOrder = 14;
// Shared by the flames and the fumes, and one above SmokeOrder, so burning shows over a shock
// mark's smoke.
constexpr int FlameOrder = 35;
// Used for the tumors and their burst particles, which lie over flames and fumes.
constexpr int TumorOrder = 36;

// Indexed by enum value like Sizes, and appended to the ice sprite path. Left and right limbs
// share a drawing, and shoulders and forearms share Arm, so index 2 and index 5 both load IceArm.
const char* const PartSprites[12] = {"Body",  "Head", "Arm",  "Arm",   "Arm",  "Arm",
                                     "Thigh", "Shin", "Foot", "Thigh", "Shin", "Foot"};

// The small clone dies when a weapon hits it.
class SmallCloneHitKiller : public engine::ComponentT<SmallCloneHitKiller>,
                            public ::Common::Physics2D::ICollision2DEnter {
public:
    engine::Ref<Components::TobbleClone> clone;
    // One bit per layer that kills the clone. The default of 0 matches no layer, so the component
    // does nothing until the builder fills it in.
    int killMask = 0;

    // Tests the layer of the object that was hit against the mask: an object on layer 5 matches
    // when bit 1 << 5 = 32 is set. A collision without an object, or an empty clone reference, is
    // ignored.
    void CollisionEnter2D(const engine::Collision2D& collision) override {
        engine::GameObject* other = collision.GetGameObject();
        if (other != nullptr && (killMask & (1 << other->Layer())) != 0 && clone) {
            clone->Kill();
        }
    }
    // Reports the clone reference to the visitor in addition to those of the base class. A further
    // Ref field added to this class has to be listed here too, or the visitor will not see it.
    void ListRefs(engine::RefVisitor& refs) override {
        ComponentT::ListRefs(refs);
        refs(clone);
    }
};

engine::ParticleSystem* Particles(engine::GameObject& object, const engine::Color& color, float rate,
                                  float lifetime, float speed, float size, float gravity, int order) {
    auto* system = object.AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = true;
    // Stays silent until an effect plays it; the emitter is handed to a part effect for that
    // purpose.
    main.playOnAwake = false;
    main.duration = 1.0f;
    main.startLifetime = engine::MinMaxCurve(lifetime * 0.7f, lifetime);
    main.startSpeed = engine::MinMaxCurve(speed * 0.5f * L, speed * L);
    main.startSize = engine::MinMaxCurve(size * 0.6f * L, size * L);
    main.startColor = engine::MinMaxGradient(color);
    main.gravityModifier = gravity;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->Emission().rateOverTime = engine::MinMaxCurve(rate);
    // No sorting layer is set here. These emitters sit under the character's root, and the
    // character builder assigns the layer to its renderers once the effects have been added.
    object.AddComponent<engine::ParticleSystemRenderer>()->SetSortingOrder(order);
    return system;
}

// Looks a part up by its path under the root and gives null when it is absent. The callers then
// leave that part out, so a character lacking a part still gets the effects of the others.
engine::GameObject* PartObject(engine::GameObject& root, TobbleBodyPartsEnum part) {
    engine::Transform* found = root.GetTransform().Find("Skeleton/" + PartName(part));
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

// --- split masks and chips ------------------------------------------------------------------------

struct SplitSetup {
    TobbleBodyPartsEnum part;
    // How many steps the part breaks in; each step has one Remain and one Chip template.
    int stages;
};
// Read by RegisterSplits to create the templates and by AddSplits to refer to them, so both agree
// on parts and stage counts. A part added here also needs a case in the switch of AddSplits.
constexpr SplitSetup Splits[] = {
    {TobbleBodyPartsEnum::Head, 4},        {TobbleBodyPartsEnum::Body, 3},
    {TobbleBodyPartsEnum::LeftForearm, 2}, {TobbleBodyPartsEnum::RightForearm, 2},
    {TobbleBodyPartsEnum::LeftFoot, 2},    {TobbleBodyPartsEnum::RightFoot, 2},
};

// The single source of the split paths. Stage 0 of the Head's remaining mask ends in
// Split/Head/Remain0, given a part name of Head.
std::string SplitPath(TobbleBodyPartsEnum part, const char* kind, int stage) {
    return "Templates/Character/Effects/Split/" + PartName(part) + "/" + kind + std::to_string(stage);
}

// A mask over the part's local x from `from` to `to` (fractions of its length from its base end).
void BuildStripMask(engine::GameObject& root, TobbleBodyPartsEnum part, float from, float to) {
    const PartSize& size = Sizes[static_cast<std::size_t>(part)];
    // Turns the two fractions into the strip's middle, measured from the part's centre. For the
    // Head with 0 to 0.75 that is (-0.5 + 0.375) * 0.54 = -0.0675, so the strip hugs the negative
    // x end, where the Head's hinge is.
    const float centre = (-0.5f + (from + to) * 0.5f) * size.length;
    // Overwrites the position, and the next step the scale, of the object passed in, so that
    // object must not carry anything that needs its own pose. The height is 1.4 times the
    // thickness to cover the part's edges with some margin.
    root.GetTransform().SetLocalPosition(engine::Vector3(centre * L, 0.0f, 0.0f));
    // The mask shape is one design unit square.
    root.GetTransform().SetLocalScale(
        engine::Vector3((to - from) * size.length, size.thickness * 1.4f, 1.0f));
    root.AddComponent<engine::SpriteMask>()->SetSprite(
        engine::Resources::Load<engine::Sprite>("Sprites/Character/Effects/SplitMask"));
}

// Cuts a part into equal slices from its far end towards its base. At a given stage Remain covers
// what is left and Chip covers the slice that has just come off, so the two meet without gap or
// overlap.
void RegisterSplits() {
    for (const SplitSetup& setup : Splits) {
        for (int stage = 0; stage < setup.stages; ++stage) {
            // With the Head's 4 stages, kept runs 0.75, 0.5, 0.25, 0 and before runs 1, 0.75, 0.5,
            // 0.25. At the last stage nothing is kept and the Remain strip has zero width. The
            // casts matter, since integer division would give 0 for kept throughout.
            const float kept =
                static_cast<float>(setup.stages - 1 - stage) / static_cast<float>(setup.stages);
            const float before = static_cast<float>(setup.stages - stage) / static_cast<float>(setup.stages);
            // The builders capture this copy and the fractions by value, because they are stored
            // by the template registry and may run after the loop has ended.
            const TobbleBodyPartsEnum part = setup.part;
            engine::Templates::Register(
                SplitPath(part, "Remain", stage),
                [part, kept](engine::GameObject& root) { BuildStripMask(root, part, 0.0f, kept); });
            engine::Templates::Register(
                SplitPath(part, "Chip", stage), [part, kept, before](engine::GameObject& root) {
                    // The strip goes on a child because BuildStripMask moves and stretches its
                    // object. The chip's root keeps its own pose and unit scale, so the circle
                    // added to it for the Body is not distorted.
                    engine::GameObject* mask = Child(root, "ChipMask");
                    BuildStripMask(*mask, part, kept, before);
                    // Our Body is a box: its chips carry the circle the split system sizes.
                    if (part == TobbleBodyPartsEnum::Body) {
                        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f * L);
                    }
                });
        }
    }
}

// --- the small clone and the piece ----------------------------------------------------------------

void BuildSmallClone(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("Default"));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(1.0f);
    // One box for the whole figure, centred on the root. The pieces below have renderers but no
    // colliders, so changing their places does not change how the clone collides.
    root.AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(0.2f * L, 0.42f * L));
    // A little figure of the character's shapes: trunk, head, two legs.
    const struct {
        const char* name;
        const char* sprite;
        float x, y, rotation, scale;
        // From 40 up, so the clone covers the character's own effects; the head lies over trunk
        // and legs, and the eyes over the head.
        int order;
    } pieces[] = {{"Body", "Body", 0.0f, 0.0f, 90.0f, 0.3f, 40},
                  {"Head", "Head", 0.0f, 0.19f, 0.0f, 0.3f, 41},
                  {"LeftLeg", "Shin", -0.04f, -0.17f, -90.0f, 0.3f, 40},
                  {"RightLeg", "Shin", 0.04f, -0.17f, -90.0f, 0.3f, 40},
                  {"LeftEye", "Eye", -0.025f, 0.2f, 0.0f, 0.3f, 42},
                  {"RightEye", "Eye", 0.025f, 0.2f, 0.0f, 0.3f, 42}};
    for (const auto& piece : pieces) {
        engine::GameObject* shape = Child(root, piece.name, piece.x, piece.y, piece.rotation);
        // Shrinks the drawing but not its offset: x and y in the table are already the distances
        // in the finished small figure.
        shape->GetTransform().SetLocalScale(engine::Vector3(piece.scale, piece.scale, 1.0f));
        Draw(*shape, std::string("Sprites/Character/") + piece.sprite, piece.order);
    }
    auto* clone = root.AddComponent<Components::TobbleClone>();
    auto* killer = root.AddComponent<SmallCloneHitKiller>();
    killer->clone = clone;
    // Each name has to resolve to a valid layer index, since the index is used as a shift count.
    // The three bits are combined so that one test in CollisionEnter2D covers them.
    killer->killMask = (1 << engine::LayerMask::NameToLayer("Weapon")) |
                       (1 << engine::LayerMask::NameToLayer("PhysDestroyableWeapon")) |
                       (1 << engine::LayerMask::NameToLayer("InteractEnvironmentAndWeapons"));
    // The killer is entered in the sender's list of receivers; adding the killer component alone
    // would not link it to the sender.
    root.AddComponent<::Common::Physics2D::Collision2DEnterSender>()->collisions.emplace_back(killer);
}

// Builds the frame for one flying piece of the character: the component, a sorting group on the
// character's layer, and a fragment-shaped mask on a child. The drawing to be masked is not part
// of this template.
void BuildTobblePiece(engine::GameObject& root) {
    auto* piece = root.AddComponent<ZombieTobbleParticle>();
    auto* group = root.AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(CharacterContent::SortingLayerName);
    piece->sortingGroup = group;
    engine::GameObject* maskObject = Child(root, "Mask");
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Character/Effects/Fragment"));
    piece->mask = mask;
}

// --- the character's scene effects ------------------------------------------------------------------

TobbleEffect::TobbleEffect* Effect(engine::GameObject& effects, const char* name) {
    // The child's name and effectName are the same text, so the object in the scene and the
    // effect's identifier stay in step.
    engine::GameObject* object = Child(effects, name);
    auto* effect = object->AddComponent<TobbleEffect::TobbleEffect>();
    effect->effectName = name;
    return effect;
}

std::shared_ptr<engine::AudioClip> Clip(const char* path) {
    return engine::Resources::Load<engine::AudioClip>(path);
}

void AddTemperatureEffects(engine::GameObject& root, engine::GameObject& effects,
                           Temperature::TobbleTemperatureHandler& handler) {
    // Fire and fume are created before freeze because freeze lists them in EffectsToStop, so that
    // freezing puts out burning and smoking.
    auto* fire = Effect(effects, "Fire");
    auto* fume = Effect(effects, "Fume");
    auto* freeze = Effect(effects, "Freeze");
    freeze->TimeAddType = TobbleEffect::TobbleEffect::TimeAddTypes::Add;
    // Freeze works part by part, whereas fire and fume keep the default activation type.
    freeze->PartsEffectActivationType = TobbleEffect::TobbleEffect::PartsEffectActivationTypes::PerPart;
    freeze->EffectsToStop = {EffectRef(fire), EffectRef(fume)};
    // Runs through RightFoot inclusive, the last entry in Sizes and PartSprites. Parts are matched
    // to the tables by this same number.
    for (int type = 0; type <= static_cast<int>(TobbleBodyPartsEnum::RightFoot); ++type) {
        const auto part = static_cast<TobbleBodyPartsEnum>(type);
        engine::GameObject* object = PartObject(root, part);
        if (object == nullptr) {
            continue;
        }
        auto* data = object->GetComponent<Components::TobbleSkeletonPartDataComponent>();
        const PartSize& size = Sizes[static_cast<std::size_t>(type)];

        engine::GameObject* flames = Child(*object, "FireEffect");
        // The visuals are children of the part, so they move with it, while the scene effect
        // gathers them in PartEffects. A part effect that is not added to that list is unknown to
        // the effect as a whole.
        auto* burn = flames->AddComponent<TobbleEffect::TobblePartEffect>();
        burn->dataComponent = data;
        // Flame size follows the thickness but is capped: the Body's 0.5 becomes 0.2, while a shin
        // keeps its 0.15.
        burn->EffectParticles = Particles(*flames, engine::Color(1.0f, 0.55f, 0.1f, 0.9f), 14.0f, 0.5f, 0.6f,
                                          std::min(size.thickness, 0.2f), -0.15f, FlameOrder);
        fire->PartEffects.emplace_back(burn);

        // Fumes rise from the trunk and the head alone; the limbs get flames and ice but no
        // FumeEffect child.
        if (part == TobbleBodyPartsEnum::Body || part == TobbleBodyPartsEnum::Head) {
            engine::GameObject* smoke = Child(*object, "FumeEffect");
            auto* fuming = smoke->AddComponent<TobbleEffect::TobblePartEffect>();
            fuming->dataComponent = data;
            fuming->EffectParticles = Particles(*smoke, engine::Color(0.55f, 0.55f, 0.58f, 0.6f), 6.0f, 1.2f,
                                                0.4f, 0.16f, -0.05f, FlameOrder);
            fume->PartEffects.emplace_back(fuming);
        }

        // Ice: the part's shape in white over it, faded to icy blue; the part is welded while frozen.
        engine::GameObject* ice = Child(*object, "FreezeEffect");
        auto* iceRenderer =
            Draw(*ice, std::string("Sprites/Character/Effects/Ice") + PartSprites[type], IceOrder);
        // Disables the renderer but leaves the object active, so the weld component on the same
        // object stays live while no ice shows.
        iceRenderer->SetEnabled(false);
        auto* frozen = ice->AddComponent<TobbleEffect::TobblePartEffectWeld>();
        frozen->dataComponent = data;
        frozen->SpriteRenderer = iceRenderer;
        // Start and end share one colour and differ in opacity, from 0.8 to 0, so the ice turns
        // transparent without changing its hue.
        frozen->StartFadeColor = engine::Color(0.55f, 0.82f, 1.0f, 0.8f);
        frozen->EndFadeColor = engine::Color(0.55f, 0.82f, 1.0f, 0.0f);
        frozen->EndFadeDuration = 0.3f;
        freeze->PartEffects.emplace_back(frozen);
    }
    // The handler receives the effects after the loop, when their part lists are complete.
    handler.FireEffect = fire;
    handler.FumeEffect = fume;
    handler.FreezeEffect = freeze;
}

void AddCloning(engine::GameObject& root, engine::GameObject& effects) {
    // This effect sits directly on the Effects object, not on a child of its own, so its name is
    // set by hand instead of through Effect.
    auto* clone = effects.AddComponent<TobbleEffect::CloningTobbleEffect>();
    clone->effectName = "Clone";
    const struct {
        TobbleBodyPartsEnum part;
        // Offsets in design units in the part's own frame, not the character's. The Body is turned
        // by 90 degrees, so its x runs up and its y to the left: 0.2, 0.2 is high on the left side
        // of the trunk.
        float x, y;
    } places[] = {
        {TobbleBodyPartsEnum::Body, 0.2f, 0.2f},          {TobbleBodyPartsEnum::Body, -0.15f, -0.22f},
        {TobbleBodyPartsEnum::Body, 0.05f, -0.2f},        {TobbleBodyPartsEnum::Head, 0.12f, 0.2f},
        {TobbleBodyPartsEnum::LeftShoulder, 0.0f, 0.07f}, {TobbleBodyPartsEnum::RightShoulder, 0.0f, -0.07f},
        {TobbleBodyPartsEnum::LeftThigh, 0.0f, 0.09f},    {TobbleBodyPartsEnum::RightThigh, 0.0f, -0.09f}};
    int index = 0;
    for (const auto& place : places) {
        engine::GameObject* object = PartObject(root, place.part);
        if (object == nullptr) {
            continue;
        }
        // The counter rises just for parts that were found, so the names run ClonePlace1,
        // ClonePlace2 and on without gaps; with all parts present they end at 8.
        engine::GameObject* spot = Child(*object, "ClonePlace" + std::to_string(++index), place.x, place.y);
        engine::GameObject* tumorObject = Child(*spot, "Tumor");
        auto* tumor = Draw(*tumorObject, "Sprites/Character/Effects/Tumor", TumorOrder);
        // The drawing has a child of its own so that it can be hidden while the spot, with its
        // sound and effect component, stays active.
        tumorObject->SetActive(false);
        auto* pop = spot->AddComponent<engine::AudioSource>();
        pop->SetClip(Clip("Sounds/Character/Effects/tumor_pop"));
        pop->SetPlayOnAwake(false);
        engine::GameObject* burst = Child(*spot, "Burst");
        // The rate of 0 turns off the steady stream; the particles come from the burst added
        // below. Particles sets looping on, so it has to be switched off afterwards or the burst
        // would repeat.
        auto* fx = Particles(*burst, engine::Color(0.75f, 0.3f, 0.4f, 1.0f), 0.0f, 0.5f, 1.5f, 0.06f, 1.0f,
                             TumorOrder);
        fx->Main().loop = false;
        fx->Emission().bursts.push_back({0.0f, engine::MinMaxCurve(12.0f), 1, 0.01f, 1.0f});
        auto* effect = spot->AddComponent<TobbleEffect::CloningTobblePartEffect>();
        // The data component is taken from the part, since the spot is a bare child without one.
        effect->dataComponent = object->GetComponent<Components::TobbleSkeletonPartDataComponent>();
        effect->tumor = tumor;
        effect->tumorNormalSprite =
            engine::Resources::Load<engine::Sprite>("Sprites/Character/Effects/Tumor");
        effect->tumorExplodedSprite =
            engine::Resources::Load<engine::Sprite>("Sprites/Character/Effects/TumorBurst");
        effect->tumorExplodeDelay = 1.0f;
        effect->tumorFadeoutDuration = 0.4f;
        effect->tumorExplodedSound = pop;
        effect->tumorExplodedFx = fx;
        // Refers to the small clone by the same path that Register enters, so a change of the
        // constant carries through to both.
        effect->smallTobbleCloneTemplate =
            engine::AssetRef<engine::GameObject>(BodyEffectsContent::SmallClone);
        // The clone appears where the tumor grew, even after the part has moved, because the spot
        // travels with the part.
        effect->smallTobbleCloneSpawnPoint = &spot->GetTransform();
        clone->PartEffects.emplace_back(effect);
    }
}

void AddSplits(engine::GameObject& root, engine::GameObject& effects) {
    // One system on the Effects object refers to a split component on each breakable part that was
    // found.
    auto* system = effects.AddComponent<Split::TobbleSplitSystem>();
    for (const SplitSetup& setup : Splits) {
        engine::GameObject* object = PartObject(root, setup.part);
        if (object == nullptr) {
            continue;
        }
        auto* split = object->AddComponent<Split::TobblePartSplit>();
        split->dataComponent = object->GetComponent<Components::TobbleSkeletonPartDataComponent>();
        for (int stage = 0; stage < setup.stages; ++stage) {
            // Both lists are filled in stage order, so the same index in each belongs to the same
            // break.
            split->remainPartTemplates.emplace_back(SplitPath(setup.part, "Remain", stage));
            split->chipOutPartTemplates.emplace_back(SplitPath(setup.part, "Chip", stage));
        }
        // Connects each split to its named slot in the system; the forearms fill the hand slots. A
        // part in Splits without a case here would get its component and templates but no slot, as
        // the default does nothing.
        switch (setup.part) {
            case TobbleBodyPartsEnum::Head:
                system->head = split;
                break;
            case TobbleBodyPartsEnum::Body:
                system->body = split;
                break;
            case TobbleBodyPartsEnum::LeftForearm:
                system->leftHand = split;
                break;
            case TobbleBodyPartsEnum::RightForearm:
                system->rightHand = split;
                break;
            case TobbleBodyPartsEnum::LeftFoot:
                system->leftFoot = split;
                break;
            case TobbleBodyPartsEnum::RightFoot:
                system->rightFoot = split;
                break;
            default:
                break;
        }
    }
}

void AddHelium(engine::GameObject& root, engine::GameObject& effects) {
    // Without a Head neither the inflating part nor the controller is added, so there is never a
    // controller lacking its part.
    engine::GameObject* head = PartObject(root, TobbleBodyPartsEnum::Head);
    if (head == nullptr) {
        return;
    }
    auto* inflate = head->AddComponent<Helium::TobblePartInflate>();
    inflate->TargetScale = 1.5f;
    inflate->TargetSpriteScale = engine::Vector2(1.5f, 1.5f);
    // The Head is the one part laid out with a circle collider, which is why this lookup asks for
    // a circle.
    inflate->PartCollider = head->GetComponent<engine::CircleCollider2D>();
    // The drawing sits on the Skin child, so it can swell apart from the collider and the face. If
    // the child is absent, SpriteTransform keeps its default value.
    if (engine::Transform* skin = head->GetTransform().Find("Skin")) {
        inflate->SpriteTransform = skin;
    }
    // The lift curve set at the end is a straight line from 0 to 1.1, so on that curve lift equals
    // gravity at 1 / 1.1, about 0.91 of full inflation.
    auto* helium = effects.AddComponent<Helium::TobbleHeliumController>();
    helium->partInflate = inflate;
    helium->skeletonPartType = TobbleBodyPartsEnum::Head;
    helium->blowUpOnDamageCutoff = 0.8f;
    helium->weaponTypesForBlowUp = {::DamageTypes::ColdWeapon, ::DamageTypes::FirearmWeapon,
                                    ::DamageTypes::BeingCut};
    helium->inflateUpDuration = 3.0f;
    helium->inflateDownDuration = 2.0f;
    helium->blowDownDelay = 1.5f;
    helium->maxTobblePitchValue = 1.8f;
    // Full inflation lifts a little more than gravity pulls.
    helium->inflateGravityCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.1f);
}

void AddPieces(engine::GameObject& effects) {
    engine::GameObject* object = Child(effects, "Pieces");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    auto& main = system->Main();
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 2.1f;
    // Equal to the count of the single burst below; raising that count alone would not give more
    // pieces, since this limit would cut it off.
    main.maxParticles = 40;
    // The longest life matches the duration of 2.1 seconds, so one play lasts until the last piece
    // has gone.
    main.startLifetime = engine::MinMaxCurve(1.5f, 2.1f);
    main.startSpeed = engine::MinMaxCurve(3.0f * L, 8.0f * L);
    main.startSize = engine::MinMaxCurve(1.0f);
    main.startRotation = engine::MinMaxCurve(-180.0f, 180.0f);
    main.gravityModifier = 1.0f;
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system->Emission().rateOverTime = engine::MinMaxCurve(0.0f);
    system->Emission().bursts.push_back({0.0f, engine::MinMaxCurve(40.0f), 1, 0.01f, 1.0f});
    auto* pieces = object->AddComponent<TobbleEffect::TobbleParticlesSystem>();
    // The particle system supplies the motion and the TobblePiece template the object for each
    // piece, which Register enters under this same path.
    pieces->particle = engine::AssetRef<engine::GameObject>(BodyEffectsContent::TobblePiece);
    pieces->particleSystem = system;
}

}  // namespace

// Register uses this to enter the shock marks, so other code should obtain the path here instead
// of joining the prefix and name itself.
std::string BodyEffectsContent::ShockMark(TobbleBodyPartsEnum part) {
    return ShockMarkPrefix + PartName(part);
}

std::string BodyEffectsContent::SkinMark(TobbleBodyPartsEnum part) {
    return SkinMarkPrefix + PartName(part);
}

// Has to run on a root whose Skeleton child and parts, with their data components and the Head's
// Skin, already exist; missing parts are passed over silently. The temperature handler comes first
// because the event and toxicity handlers refer to it. The emitters get their sorting layer from
// the caller afterwards.
void BodyEffectsContent::AddToCharacter(engine::GameObject& root) {
    engine::GameObject* effects = Child(root, "Effects");
    auto* temperature = effects->AddComponent<Temperature::TobbleTemperatureHandler>();
    temperature->ShakeImpulse = 0.5f * L;
    auto* shiver = effects->AddComponent<engine::AudioSource>();
    shiver->SetClip(Clip("Sounds/Character/Effects/shiver_loop"));
    shiver->SetLoop(true);
    shiver->SetPlayOnAwake(false);
    temperature->ShakeAudio = shiver;
    AddTemperatureEffects(root, *effects, *temperature);

    auto* events = effects->AddComponent<Temperature::TobbleTemperatureEventsHandler>();
    events->temperatureHandler = temperature;
    // The retching sound has a child to itself, apart from the looping shiver source on the
    // Effects object, so each can be played or stopped without touching the other.
    engine::GameObject* retch = Child(*effects, "Vomit");
    auto* vomitSound = retch->AddComponent<engine::AudioSource>();
    vomitSound->SetClip(Clip("Sounds/Character/Effects/vomit"));
    vomitSound->SetPlayOnAwake(false);
    auto* toxicity = effects->AddComponent<Temperature::TobbleToxicityHandler>();
    toxicity->temperatureHandler = temperature;
    toxicity->vomitTimeline = engine::AssetRef<engine::TimelineAsset>(VomitTimeline);
    // Raising the vomit event plays the sound directly through this binding, without further code.
    toxicity->vomitEvent.AddBound(engine::Ref<engine::AudioSource>(vomitSound), &engine::AudioSource::Play);

    // These four steps do not read what the others add; they depend on the finished parts alone.
    AddCloning(root, *effects);
    AddSplits(root, *effects);
    AddHelium(root, *effects);
    AddPieces(*effects);
}

// Enters the templates without needing a character. With the present tables that makes 30 split
// templates, 24 marks for the 12 parts and the two single ones. The part is captured by value
// because the loop variable is gone when a builder runs later.
void BodyEffectsContent::Register() {
    RegisterSplits();
    engine::Templates::Register(SmallClone, BuildSmallClone);
    engine::Templates::Register(TobblePiece, BuildTobblePiece);
    for (int type = 0; type <= static_cast<int>(TobbleBodyPartsEnum::RightFoot); ++type) {
        const auto part = static_cast<TobbleBodyPartsEnum>(type);
        engine::Templates::Register(ShockMark(part),
                                    [part](engine::GameObject& root) { BuildShockMark(root, part); });
        engine::Templates::Register(SkinMark(part),
                                    [part](engine::GameObject& root) { BuildSkinMark(root, part); });
    }
}

}  // namespace Content
