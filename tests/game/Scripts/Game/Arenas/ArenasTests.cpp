/*
 * Exercises arenas and the camera work around them against a real scene: scaling, side receivers,
 * background fades, atlas batching, the arena service's sounds, music and effects, and the
 * camera's lean, post effect and shake. Most tests build objects through the fixture, set their
 * fields, run frames and then read back the state. Frames matter because physics, fades, shakes
 * and deferred destruction advance only while they run. The fixture's camera is shared by the
 * scene and the controllers, so its aspect, culling mask and position are both input and result.
 * The last valid camera position is static state through which the controller hands its place to
 * the shake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Builders/Arenas/ArenaContent.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/IContactListener2D.h"
#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Common/Camera/CameraController.h"
#include "game/Scripts/Common/Camera/CameraShake.h"
#include "game/Scripts/Game/Arenas/Arena.h"
#include "game/Scripts/Game/Arenas/ArenaBatcher.h"
#include "game/Scripts/Game/DamageReceiver/BoxDamageReceiver.h"
#include "game/Scripts/Game/GameServices/ArenasServices/ArenasService.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/ArenaActivators.h"
#include "tests/game/Scripts/Game/GameInput/GameInputFixture.h"

namespace ArenasTests {
namespace {

using Common::Camera::CameraController;
using Common::Camera::CameraShake;
using Common::Camera::CamShakeSettings;
using Game::Arenas::ArenaSoundType;
using Game::GameServices::ArenasServices::ArenasService;

// Keeps the box receiver on whatever the body first hit, as the weapons' box damagers look it up.
class SideRecorder final : public engine::ComponentT<SideRecorder>, public engine::IContactListener2D {
public:
    // Stays null when the body has hit something without a box receiver, which is why the test
    // checks hit first and this pointer second.
    Game::DamageReceiver::BoxDamageReceiver* side = nullptr;
    engine::Vector2 point;
    bool hit = false;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        // Only the first contact counts. A body that bounces on to another side would otherwise
        // replace the receiver and point under examination.
        if (hit || collision.Collider() == nullptr) {
            return;
        }
        hit = true;
        side = collision.Collider()->GetComponent<Game::DamageReceiver::BoxDamageReceiver>();
        // The first contact point is enough here, as it lies on the side's surface and serves as
        // the spot for a damage mark.
        point = collision.GetContact(0).point;
    }
};

class ArenasTest : public GameInputTests::GameInputFixture {
protected:
    // Builds a data container from JSON by the same ReadFields path that content uses. The
    // argument is pasted in unquoted as the value of commonSoundDatas, so it must itself be a
    // complete JSON value; the arena list stays empty.
    std::shared_ptr<Game::Arenas::ArenasDataContainer> Container(const std::string& sounds) {
        const engine::Json json =
            engine::Json::parse(R"({"arenas": [], "commonSoundDatas": )" + sounds + "}");
        engine::ContentReader reader("test", json);
        auto container = std::make_shared<Game::Arenas::ArenasDataContainer>();
        container->ReadFields(reader);
        return container;
    }
};

// Covers the scale formula alone and then Initialize, which takes the aspect from the camera. Only
// x and y placement rules differ: y is moved to the bottom edge while x keeps its value.
TEST_F(ArenasTest, ArenaScalesWithTheAspectAndStandsOnTheBottomEdge) {
    // Both pairs fit a scale proportional to the aspect: 0.85 / 1.3333 is about 0.6375, and 1.7778
    // * 0.6375 gives about 1.1334.
    const std::pair<float, float> cases[] = {{1.7778f, 1.1334f}, {1.3333f, 0.85f}};
    for (const auto& [aspect, scale] : cases) {
        SCOPED_TRACE(aspect);
        EXPECT_NEAR(Game::Arenas::Arena::ScaleFor(aspect), scale, 1e-4f);
    }
    // The aspect has to be set before Initialize, since the arena's scale is worked out there.
    camera->SetAspect(1.7778f);
    engine::GameObject* object = Create("Arena");
    object->GetTransform().SetPosition(engine::Vector3(2.0f, 5.0f, 3.0f));
    auto* arena = object->AddComponent<Game::Arenas::Arena>();
    arena->Initialize();
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.1334f, 1e-4f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().z, 1.0f);
    EXPECT_FLOAT_EQ(object->GetTransform().Position().y, -10.0f) << "minus the orthographic size";
    EXPECT_FLOAT_EQ(object->GetTransform().Position().x, 2.0f);
}

// The shipped arena in a camera of half-height 10 and aspect 1: floor -2 (2 design units inside the
// bottom edge), roof 10, walls at -/+9.4 (0.15 design units inside the edges). A body flung at each side
// meets that side's box receiver: marks within the side's strip, turned away from its surface, never in its
// corners; the roof takes smoke only.
TEST_F(ArenasTest, ABodyFlungAtEachSideOfTheArenaMeetsThatSidesBoxReceiver) {
    // The layer table must be loaded before NameToLayer is asked for a layer below, and the arena
    // content registered before its template is loaded.
    engine::LayerTable::LoadAndApply();
    Content::ArenaContent::Register();
    engine::Object::Instantiate(engine::Templates::Load(Content::ArenaContent::DefaultArenaTemplate));
    RunFrame();
    // One row per side. The corner is a point where that side meets a neighbour, for example
    // (-9.4, -2) for the floor and the left wall, and must be refused as a place for a mark.
    struct Case {
        const char* side;
        engine::Vector2 velocity;
        float angle;
        bool marks;
        float depth;
        engine::Vector3 corner;
    };
    using Content::ArenaContent;
    const Case cases[] = {
        {"Ground", {0.0f, -30.0f}, 0.0f, true, ArenaContent::FloorMarkDepth, {-9.4f, -2.0f, 0.0f}},
        {"LeftWall", {-30.0f, 0.0f}, -90.0f, true, ArenaContent::WallMarkDepth, {-9.4f, 10.0f, 0.0f}},
        {"RightWall", {30.0f, 0.0f}, 90.0f, true, ArenaContent::WallMarkDepth, {9.4f, -2.0f, 0.0f}},
        {"Roof", {0.0f, 30.0f}, 180.0f, false, ArenaContent::WallMarkDepth, {9.4f, 10.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        engine::GameObject* body = Create("Flung");
        // From the middle between the floor and the roof.
        body->GetTransform().SetPosition(engine::Vector3(0.0f, 4.0f, 0.0f));
        body->SetLayer(engine::LayerMask::NameToLayer("Tobble"));
        body->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        auto* rigidbody = body->AddComponent<engine::Rigidbody2D>();
        // Without gravity the body flies straight, so a sideways throw stays at height 4 and meets
        // the wall rather than the floor.
        rigidbody->SetGravityScale(0.0f);
        auto* recorder = body->AddComponent<SideRecorder>();
        RunFrame();
        rigidbody->SetVelocity(c.velocity);
        // 40 frames of 0.02 s make 0.8 s, in which 30 units per second would cover 24 units. The
        // farthest side is 9.4 away, so the hit comes well within the run.
        RunFrames(40, 0.02);
        ASSERT_TRUE(recorder->hit);
        ASSERT_NE(recorder->side, nullptr) << "the side carries no box receiver";
        const auto& side = *recorder->side;
        EXPECT_EQ(side.GetGameObject().Name(), c.side);
        EXPECT_EQ(side.CanReceiveDamage(), c.marks);
        EXPECT_FLOAT_EQ(side.GetRotationAngle(), c.angle);
        EXPECT_NE(side.GetMaskRoot(), nullptr);
        // The limits run from 0 at the surface to minus the depth, so MaxValue is the lower number
        // of the two. Code that clamps between them has to allow for that order.
        const auto limits = side.BoxDamageMarkDeltaLimits();
        EXPECT_NEAR(limits.MinValue, 0.0f, 1e-4f);
        EXPECT_NEAR(limits.MaxValue, -c.depth, 1e-4f);
        EXPECT_TRUE(side.CanSetMarkToPoint(engine::Vector3(recorder->point.x, recorder->point.y, 0.0f)));
        EXPECT_FALSE(side.CanSetMarkToPoint(c.corner)) << "a corner";
        // Removed at once rather than at the end of a frame, so the next body, which starts from
        // the same place, cannot collide with this one.
        engine::Object::DestroyImmediate(body);
    }
}

// Follows two fades on one sprite: one that runs to its end and one cut short when the arena is
// destroyed. The sprite sits on its own object, so its colour can still be read after the arena
// has gone.
TEST_F(ArenasTest, TheBackgroundFadesFromItsCurrentAlphaAndStopsWithTheArena) {
    auto* sprite = Create("Fade")->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.2f));
    auto* arena = Create("Arena")->AddComponent<Game::Arenas::Arena>();
    arena->fadeSpriteRenderer = sprite;
    // A start of -1 means the sprite's present alpha. Halfway from 0.2 to 1 is 0.2 + 0.8 * 0.5 =
    // 0.6, where a fade from 0 would show 0.5.
    arena->FadeDarkBackgroundArena(-1.0f, 1.0f, 1.0f);
    RunFrames(25);  // half the time
    EXPECT_NEAR(sprite->GetColor().a, 0.6f, 0.05f) << "from the current 0.2 towards 1";
    // With the 25 frames before, this makes 55 frames or 1.1 s, just past the fade's one second,
    // so the end value must be exact.
    RunFrames(30);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1.0f);
    // A fade from an explicit start, cut short by the arena's destruction.
    arena->FadeDarkBackgroundArena(0.0f, 1.0f, 1.0f);
    // 0.2 s into a one-second fade from 0 leaves alpha near 0.2. The check below 0.5 proves that
    // the fade is still under way when the arena is destroyed.
    RunFrames(10);
    const float cut = sprite->GetColor().a;
    EXPECT_LT(cut, 0.5f);
    engine::Object::Destroy(&arena->GetGameObject());
    // Destroy takes effect with the frame, so the alpha is sampled after two frames and not
    // straight after the call.
    RunFrames(2);
    const float settled = sprite->GetColor().a;  // the colour future settles on its end when cancelled
    RunFrames(30);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, settled) << "the fade ends with the arena";
}

TEST_F(ArenasTest, TheBatcherMapsEachMeshIntoItsAtlasSpriteAndFailsWithoutOne) {
    // A 100 x 50 atlas with "Rock" in its right half.
    auto atlasTexture = engine::Texture2D::Create(100, 50);
    auto atlas = std::make_shared<engine::SpriteAtlas>(atlasTexture);
    atlas->Add("Grass", engine::Rect(0.0f, 0.0f, 50.0f, 50.0f));
    atlas->Add("Rock", engine::Rect(50.0f, 0.0f, 50.0f, 50.0f));
    auto rockTexture = engine::Texture2D::Create(8, 8);
    rockTexture->SetName("Rock");
    // The sprite covers u from 0.5 to 1 and the full height, so a coordinate maps to (0.5 + u *
    // 0.5, v). The third one, (0.5, 0.25), becomes (0.75, 0.25).
    const engine::Vector2 uvs[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.25f}};
    auto quadMesh = std::make_shared<engine::Mesh>();
    const engine::Vector3 vertices[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.5f, 0.0f, 0.0f}};
    quadMesh->SetVertices(vertices);
    const int triangles[] = {0, 1, 2};
    quadMesh->SetTriangles(triangles);
    quadMesh->SetUv(uvs);

    engine::GameObject* arenaObject = Create("Arena");
    // The object stays inactive while it is put together. Its batcher thus starts only after the
    // atlas, the material and the child mesh are in place.
    arenaObject->SetActive(false);
    engine::GameObject* rock = Create("Rock", &arenaObject->GetTransform());
    auto* filter = rock->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(quadMesh);
    auto material = engine::Material::Create();
    material->SetMainTexture(rockTexture);
    rock->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* batcher = arenaObject->AddComponent<Game::Arenas::ArenaBatcher>();
    batcher->spriteAtlas = atlas;
    batcher->batchMaterial = engine::Material::Create();
    arenaObject->SetActive(true);
    RunFrame();
    // Both atlas entries are listed, including "Grass", which no mesh here uses.
    ASSERT_EQ(batcher->sprites.size(), 2u);
    EXPECT_EQ(batcher->batchMaterial->MainTexture(), atlasTexture);
    // The batcher must give the filter a copy: the source mesh may be used by other objects, and
    // remapping it in place would shift their coordinates too, or shift them twice.
    ASSERT_NE(filter->SharedMesh(), quadMesh) << "a new mesh";
    const auto& mapped = filter->SharedMesh()->Uv();
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_FLOAT_EQ(mapped[0].x, 0.5f);
    EXPECT_FLOAT_EQ(mapped[1].x, 1.0f);
    EXPECT_FLOAT_EQ(mapped[2].x, 0.75f);
    EXPECT_FLOAT_EQ(mapped[2].y, 0.25f);
    EXPECT_EQ(filter->SharedMesh()->Triangles().size(), 3u);
    EXPECT_EQ(quadMesh->Uv()[2].x, 0.5f) << "the shared mesh is left alone";

    // This atlas holds the texture but no sprites, so the stray mesh has nothing to map into.
    // Start is called directly so that the exception reaches the assertion.
    auto lost = Create("Lost")->AddComponent<Game::Arenas::ArenaBatcher>();
    lost->spriteAtlas = std::make_shared<engine::SpriteAtlas>(atlasTexture);
    engine::GameObject* stray = Create("Stray", &lost->GetTransform());
    stray->AddComponent<engine::MeshFilter>()->SetSharedMesh(quadMesh);
    stray->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    EXPECT_THROW(lost->Start(), engine::InvalidOperationException);
}

// Registering raises the count for its kind and unregistering lowers it, with 0 as the floor. The
// sound key is checked before counting, so a rejected emitter leaves the count as it was.
TEST_F(ArenasTest, EmittersAreCountedPerKindAndSoundKeysAreChecked) {
    ArenasService arenas;
    // Key 1 gives Fire a usable sound, while key 2 gives PetroleumStream an entry whose value is
    // empty. None has no entry at all, which leads to a different error.
    arenas.SetArenasDataContainer(
        Container(R"({"list": [{"key": 1, "value": "Arena/Fire"}, {"key": 2, "value": ""}]})"));
    arenas.RegisterSoundEmitter(ArenaSoundType::Fire);
    arenas.RegisterSoundEmitter(ArenaSoundType::Fire);
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 2);
    arenas.UnregisterSoundEmitter(ArenaSoundType::Fire);
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 1);
    arenas.UnregisterSoundEmitter(ArenaSoundType::Fire);
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 0);
    arenas.UnregisterSoundEmitter(ArenaSoundType::Fire);  // never registered: nothing
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::Fire), 0);

    // Turns the outcome into text so that the exact message can be compared. If nothing is thrown,
    // "no error" fails the comparison with a readable difference.
    auto message = [&](ArenaSoundType type) {
        try {
            arenas.RegisterSoundEmitter(type);
        } catch (const engine::ArgumentException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(ArenaSoundType::PetroleumStream), "The key of arena sound PetroleumStream is empty.");
    EXPECT_EQ(message(ArenaSoundType::None), "Arena sound None not found.");
    EXPECT_EQ(arenas.EmitterCount(ArenaSoundType::PetroleumStream), 0) << "a failed start is not counted";
}

// Runs one effect and one piece of music through start, repeated start and stop. Requests are
// compared by type alone here, while a weapon switch also looks at the next weapon's activators.
TEST_F(ArenasTest, SameTypeRequestsAreIgnoredAndAnotherEffectStopsTheRunningOne) {
    ArenasService arenas;
    engine::GameObject* templateObject = Create("EffectTemplate");
    const Game::Arenas::ArenaParticleEffect winter(Game::Arenas::ArenaParticleEffectType::WinterParty,
                                                   templateObject);
    arenas.StartArenaFX(winter);
    ASSERT_TRUE(arenas.CurrentParticleEffect().ActiveArenaEffectObject);
    engine::GameObject* first = arenas.CurrentParticleEffect().ActiveArenaEffectObject.Get();
    // The repeated request carries no object. Were it acted upon, the active effect object would
    // be replaced or lost, so the unchanged pointer shows that it was ignored.
    arenas.StartArenaFX(
        Game::Arenas::ArenaParticleEffect(Game::Arenas::ArenaParticleEffectType::WinterParty, nullptr));
    EXPECT_EQ(arenas.CurrentParticleEffect().ActiveArenaEffectObject.Get(), first) << "same type: nothing";

    arenas.StopArenaFX();
    EXPECT_EQ(arenas.CurrentParticleEffect().EffectType, Game::Arenas::ArenaParticleEffectType::None);
    // The type is back to None as soon as the effect is stopped, but the effect object is checked
    // after a frame, when deferred destruction has been carried out.
    RunFrame();
    EXPECT_FALSE(arenas.CurrentParticleEffect().ActiveArenaEffectObject);

    arenas.StartArenaMusic(
        Game::Arenas::ArenaMusic(Game::Arenas::ArenaMusicType::WinterParty, "Music/Winter"));
    // The type matches the running music, so the different key is ignored and the first key stays
    // current.
    arenas.StartArenaMusic(
        Game::Arenas::ArenaMusic(Game::Arenas::ArenaMusicType::WinterParty, "Music/Other"));
    EXPECT_EQ(arenas.CurrentArenaMusic().MusicKey, "Music/Winter");
    arenas.OnWeaponSwitch(nullptr, nullptr);
    EXPECT_TRUE(arenas.CurrentArenaMusic().MusicKey.empty())
        << "a switch without a keeping activator stops it";
}

// The next weapon's root keeps the music with an activator of the same type and key, and the effect
// with one of the same type and object; anything else stops them.
TEST_F(ArenasTest, ASwitchKeepsTheMusicAndEffectThatTheNextWeaponsRootWouldStart) {
    using Game::Weapons::WeaponActivators::ArenaMusicActivator;
    using Game::Weapons::WeaponActivators::ArenaParticlesActivator;
    using Type = Game::Arenas::ArenaMusicType;
    struct Case {
        const char* what;
        Type type;
        const char* key;
        bool kept;
    };
    for (const Case& c : {Case{"same type and key", Type::WinterParty, "Music/Winter", true},
                          Case{"same type, other key", Type::WinterParty, "Music/Other", false},
                          Case{"no activator", Type::None, "", false}}) {
        // Each case gets a fresh service, so music kept by one case cannot influence the next.
        ArenasService arenas;
        arenas.StartArenaMusic(Game::Arenas::ArenaMusic(Type::WinterParty, "Music/Winter"));
        engine::GameObject* next = Create("NextWeapon");
        // The next weapon's root is inactive during the switch, so its activator has not started
        // anything itself. The service has to find the component on an inactive object.
        next->SetActive(false);
        if (c.type != Type::None) {
            auto* music = next->AddComponent<ArenaMusicActivator>();
            music->musicType = c.type;
            music->musicKey = c.key;
        }
        arenas.OnWeaponSwitch(nullptr, next);
        EXPECT_EQ(!arenas.CurrentArenaMusic().MusicKey.empty(), c.kept) << c.what;
    }

    ArenasService arenas;
    engine::GameObject* effect = Create("EffectTemplate");
    arenas.StartArenaFX(
        Game::Arenas::ArenaParticleEffect(Game::Arenas::ArenaParticleEffectType::WinterParty, effect));
    engine::GameObject* next = Create("NextWeapon");
    next->SetActive(false);
    // The activator's effect object is left unset and so differs from the running template. A
    // matching type by itself must not keep the effect.
    next->AddComponent<ArenaParticlesActivator>()->effectType =
        Game::Arenas::ArenaParticleEffectType::WinterParty;
    arenas.OnWeaponSwitch(nullptr, next);
    EXPECT_EQ(arenas.CurrentParticleEffect().EffectType, Game::Arenas::ArenaParticleEffectType::None)
        << "same type, another object";
}

// Recomputes the camera position by hand and compares it, then checks that a screen change can
// switch the camera off and on again.
TEST_F(ArenasTest, CameraLeansTowardsTheBodyAndLowersItsAimForTheBanner) {
    CameraController controller;
    controller.Setup();
    const engine::Vector3 body(3.0f, 2.0f, 0.0f);
    controller.UpdateCamera(body);
    EXPECT_FLOAT_EQ(controller.Offset().y, -3.0f) << "neither no-ads nor a subscription";
    // Distance in depth from the camera's resting place at z -15 to the body. With the camera at y
    // -3, the height difference is 2 + 3 = 5, so pitch is -atan(5 / 15), about -18.4 degrees, and
    // yaw is atan(3 / 15), about 11.3.
    const float d = body.z + 15.0f;
    const float pitch = -std::atan2(body.y + 3.0f, d) * 57.29578f;
    const float yaw = std::atan2(body.x, d) * 57.29578f;
    const engine::Vector3 offset(0.0f, -3.0f, -15.0f);
    // The lean is 2% of the offset, turned towards the body. The offset is about 15.3 long, so the
    // camera shifts by roughly 0.31 units from its resting place.
    const engine::Vector3 expected = offset + (engine::Quaternion::Euler(pitch, yaw, 0.0f) * offset) * 0.02f;
    const engine::Vector3 at = camera->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
    EXPECT_EQ(CameraController::LastValidCameraPosition().x, at.x);

    controller.OnScreenChanged(1);  // Menu
    EXPECT_FALSE(camera->Enabled());
    // The body is now on the other side, so a camera that still followed it would change its x.
    controller.UpdateCamera({-5.0f, 0.0f, 0.0f});
    EXPECT_EQ(camera->GetTransform().Position().x, at.x) << "a disabled camera is not moved";
    controller.OnScreenChanged(0);  // MainUi
    EXPECT_TRUE(camera->Enabled());
    controller.Drop();
}

// Enabling the effect redirects the main camera's layers to the effect camera, which renders into
// a texture shown on the quad. Disabling must put back each mask, material and active flag, or the
// scene would stay hidden or be drawn the wrong way.
TEST_F(ArenasTest, ThePostEffectRoutesTheSceneThroughATextureAndBack) {
    // The two masks share no bits, so the swap and its reversal can be told apart from a merge of
    // both.
    camera->SetCullingMask(0x0F);
    engine::GameObject* fxObject = Create("PostFxCamera");
    auto* fx = fxObject->AddComponent<engine::Camera>();
    fx->SetCullingMask(0x10);
    engine::GameObject* quadObject = Create("PostFxRenderQuad");
    quadObject->AddComponent<engine::MeshFilter>();
    auto* quad = quadObject->AddComponent<engine::MeshRenderer>();
    const auto plain = engine::Material::Create();
    quad->SetSharedMaterial(plain);
    quadObject->SetActive(false);
    CameraController controller;
    controller.SetSceneObjects(camera, fx, quad);
    EXPECT_FALSE(fxObject->ActiveSelf()) << "the effect camera waits switched off";

    const auto effect = engine::Material::Create();
    // The second argument divides the screen size and the third sets the anti-aliasing: 2 gives
    // half the width here, and 1 with 4 gives full width with four samples below.
    controller.EnablePostFx(effect, 2, 0);
    ASSERT_TRUE(controller.IsPostFxEnabled());
    const auto texture = controller.PostFxRenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), engine::Screen::Width() / 2);
    EXPECT_EQ(texture->Format(), engine::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(fx->TargetTexture(), texture);
    EXPECT_EQ(fx->CullingMask(), 0x0F) << "the effect camera draws what the main camera drew";
    EXPECT_EQ(camera->CullingMask(), 0x10);
    EXPECT_TRUE(fxObject->ActiveSelf());
    EXPECT_TRUE(quadObject->ActiveSelf());
    EXPECT_EQ(quad->SharedMaterial(), effect);
    EXPECT_EQ(effect->MainTexture(), texture);
    EXPECT_FLOAT_EQ(quadObject->GetTransform().LocalScale().y, 20.0f) << "twice the orthographic size";
    EXPECT_FLOAT_EQ(quadObject->GetTransform().LocalScale().x, 20.0f) << "times the aspect 1";

    controller.DisablePostFx();
    EXPECT_FALSE(controller.IsPostFxEnabled());
    EXPECT_EQ(quad->SharedMaterial(), plain);
    EXPECT_FALSE(quadObject->ActiveSelf());
    EXPECT_FALSE(fxObject->ActiveSelf());
    EXPECT_EQ(fx->TargetTexture(), nullptr);
    EXPECT_EQ(fx->CullingMask(), 0x10);
    EXPECT_EQ(camera->CullingMask(), 0x0F);
    // The texture outlives DisablePostFx, so switching the effect on again with equal settings
    // allocates nothing new. Changed settings need another texture.
    controller.EnablePostFx(effect, 2, 0);
    EXPECT_EQ(controller.PostFxRenderTexture(), texture) << "the same downscale reuses the texture";
    controller.DisablePostFx();
    controller.EnablePostFx(effect, 1, 4);
    EXPECT_NE(controller.PostFxRenderTexture(), texture);
    EXPECT_EQ(controller.PostFxRenderTexture()->Width(), engine::Screen::Width());
    EXPECT_EQ(controller.PostFxRenderTexture()->AntiAliasing(), 4);
}

// Covers a shake without duration, one that fades out and one that runs until dropped. Each must
// leave the camera exactly on the last valid position, without any leftover offset.
TEST_F(ArenasTest, ShakesDecayAroundTheControllersPosition) {
    // No controller runs in this test, so the resting position is set by hand.
    CameraController::SetLastValidCameraPosition(engine::Vector3(1.0f, 2.0f, -15.0f));
    CameraShake shake;
    EXPECT_EQ(shake.AxisMultiplier(), engine::Vector2(1.0f, 0.0f)) << "horizontal until told otherwise";

    CamShakeSettings none;
    none.shakeDuration = 0.0f;
    none.axisMultiplier = {0.5f, 0.5f};
    shake.ShakeOnce(none);
    EXPECT_EQ(shake.AxisMultiplier(), engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(shake.Strength(), 0.0f) << "duration 0 changes only the multiplier";

    // Duration 2 and strength 1 give a loss of 1 / 2 = 0.5 per second. After one second 0.5 is
    // left, and after 110 frames, 2.2 s, the strength has stopped at 0 instead of going negative.
    shake.ShakeOnce(2.0f, 1.0f, 20.0f);
    EXPECT_FLOAT_EQ(shake.StrengthLoss(), 0.5f);
    RunFrames(50);  // one second
    EXPECT_NEAR(shake.Strength(), 0.5f, 0.03f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(shake.Strength(), 0.0f);
    EXPECT_EQ(camera->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, -15.0f))
        << "back at the controller's";

    shake.EnableShake(1.0f, 20.0f);
    // 100 frames are two seconds, the time in which the shake above lost all its strength.
    RunFrames(100);
    EXPECT_FLOAT_EQ(shake.Strength(), 1.0f) << "an endless shake keeps full strength";
    // Drop works at once: strength and camera position are checked without another frame.
    shake.Drop();
    EXPECT_FLOAT_EQ(shake.Strength(), 0.0f);
    EXPECT_EQ(camera->GetTransform().Position(), engine::Vector3(1.0f, 2.0f, -15.0f));
}

}  // namespace
}  // namespace ArenasTests
