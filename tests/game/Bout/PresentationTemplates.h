/*
 * Builds small weapons in code, so that a booted game can show presentation effects without
 * authored weapon content. RegisterTemplates hands the builder functions to the engine's template
 * registry under the "T/..." names, and Record makes a weapon record that points at one of those
 * names. Register the templates before anything asks for them by name, the marker included, since
 * the tracker refers to it by name too. Inside the bomb, the end of the countdown drives the rest:
 * it starts the slow motion, switches on the blast child and hides the body.
 */
#pragma once

#include <memory>
#include <string>

#include "content/Builders/Weapons/WeaponShadersContent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Common/Camera/ICameraShake.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/GameServices/ArenasServices/IArenasService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/Weapons/Misc/VerlletRope2D.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponCountdownTimer.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponGPSTracker.h"
#include "game/Scripts/Game/Weapons/Misc/WeaponRadialFillController.h"
#include "game/Scripts/Game/Weapons/SlowMotion/BackgroundFade.h"
#include "game/Scripts/Game/Weapons/SlowMotion/SlowMotionController.h"
#include "game/Scripts/Game/Weapons/SlowMotion/WeaponBackgrounWaveFX.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"

// Test weapons of the booted game that show the countdown, ring, slow motion, tint, wave and rope:
// templates "T/Bomb", "T/Rope" and "T/Tracker" with records in the fixture's "W/..." form.
namespace BoutTests::Presentation {

// Test pieces: a camera shake started when the piece is enabled (through the arena service, as the
// weapons' own shake does), and a world canvas drawn by the main camera.
class ShakeOnEnable final : public engine::ComponentT<ShakeOnEnable> {
public:
    // In the bomb this sits on the blast object, which starts inactive, so the shake begins when
    // the countdown switches that object on. With no arena service, or no shake from it, the piece
    // does nothing.
    void OnEnable() override {
        if (auto arenas = Game::GameServices::GameServicesHub::ArenasService()) {
            shake = arenas->CreateCameraShake();
            if (shake) {
                shake->ShakeOnce(0.5f, 1.0f, 20.0f);
            }
        }
    }
    // The pointer is still empty if the object was never enabled, as when a bomb is destroyed
    // before its count ends, hence the check.
    void OnDestroy() override {
        if (shake) {
            shake->Drop();
        }
    }
    std::shared_ptr<::Common::Camera::ICameraShake> shake;
};

class SeenByTheMainCamera final : public engine::ComponentT<SeenByTheMainCamera> {
public:
    // The canvas must already be on the same object when this runs, so BuildBomb adds it first;
    // without one the step is skipped silently. The main camera is looked up once, and a later
    // change of main camera is not followed.
    void Awake() override {
        if (auto* canvas = GetGameObject().GetComponent<engine::Canvas>()) {
            canvas->SetWorldCamera(engine::Camera::Main());
        }
    }
};

// These names are the keys used in RegisterTemplates, and the weapon ones are what to pass to
// Record as the weapon's template.
inline constexpr const char* Bomb = "T/Bomb";
inline constexpr const char* Rope = "T/Rope";
inline constexpr const char* Tracker = "T/Tracker";
inline constexpr const char* Marker = "T/Marker";
inline constexpr float TrackerY = 2.0f;
// Shared by the bomb's root and its wave, which is placed in world coordinates, so both stay
// centred on the same point.
inline constexpr float BombY = 3.0f;

inline std::shared_ptr<engine::Sprite> Shape(engine::SpriteShapeKind kind, int pixels,
                                             const engine::Color& color, float units, bool filled = true,
                                             float outline = 0.0f) {
    engine::SpriteShape shape;
    shape.kind = kind;
    shape.width = shape.height = pixels;
    shape.color = color;
    shape.filled = filled;
    shape.outlineWidth = outline;
    // Makes the sprite `units` wide in the world whatever its pixel count: the bomb's body, 64
    // pixels over 6 units, gets about 10.67 pixels per unit. `units` must not be zero.
    shape.pixelsPerUnit = static_cast<float>(pixels) / units;
    return shape.Rasterise();
}

// `at` is relative to the parent; left out, the child sits on the parent's origin.
inline engine::GameObject* Child(engine::GameObject& parent, const char* name,
                                 const engine::Vector3& at = {}) {
    engine::GameObject* made = engine::GameObject::Create(name, &parent.GetTransform());
    made->GetTransform().SetLocalPosition(at);
    return made;
}

// A bomb counting 2 s on two digit pictures and a ring, then: slow motion, the darkened background,
// a distortion wave and a camera shake.
inline void BuildBomb(engine::GameObject& root) {
    using namespace Game::Weapons;
    using engine::Color;
    root.GetTransform().SetPosition({0.0f, BombY, 0.0f});
    root.AddComponent<WeaponItem>();

    engine::GameObject* body = Child(root, "Body");
    auto* ball = body->AddComponent<engine::SpriteRenderer>();
    ball->SetSprite(Shape(engine::SpriteShapeKind::Circle, 64, Color(0.15f, 0.15f, 0.2f, 1.0f), 6.0f));
    // The bomb's parts stack by sorting order: body 30, ring 31, digits 32.
    ball->SetSortingOrder(30);

    engine::GameObject* ringObject = Child(root, "Ring");
    auto* ring = ringObject->AddComponent<engine::SpriteRenderer>();
    ring->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Weapons/CountdownRing"));
    ring->SetSharedMaterial(Content::WeaponShadersContent::RadialFillMaterial());
    ring->SetSortingOrder(31);
    auto* fill = ringObject->AddComponent<Misc::WeaponRadialFillController>();
    // 180 a second over the 2 s count makes 360, one full turn. The count's length is not set in
    // this builder, so a change to it needs a new speed here.
    fill->radialFillSpeed = 180.0f;  // empty with the count's end

    engine::GameObject* face = Child(root, "Digits", {0.0f, 0.0f, -0.1f});
    auto* canvas = face->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetSortingOrder(32);
    if (auto* rect = face->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({5.0f, 4.0f});
    }
    face->AddComponent<SeenByTheMainCamera>();
    auto* timer = root.AddComponent<Misc::WeaponCountdownTimer>();
    for (int digit = 0; digit < 10; ++digit) {
        auto sprite =
            engine::Resources::Load<engine::Sprite>("Sprites/Weapons/Digits/" + std::to_string(digit));
        // A missing picture still takes its slot as null, so the index stays equal to the digit:
        // without picture 3, picture 4 is still at index 4.
        timer->digitsTextures.push_back(sprite ? sprite->GetTexture() : nullptr);
    }
    for (const char* name : {"Whole", "Tenths"}) {
        engine::GameObject* picture = Child(*face, name);
        auto* rect = picture->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({2.2f, 3.3f});
        // The pictures are 2.2 wide with centres 2.4 apart, which leaves a gap of 0.2 between
        // them.
        rect->SetAnchoredPosition({std::string(name) == "Whole" ? -1.2f : 1.2f, 0.0f});
        auto* image = picture->AddComponent<engine::RawImage>();
        (std::string(name) == "Whole" ? timer->digitImage1 : timer->digitImage2) = image;
    }
    timer->ActivateOnEnable = true;

    engine::GameObject* blast = Child(root, "Blast");
    // Switched off before its components are added, so the fade, shake and wave wait for the
    // countdown instead of starting with the bomb.
    blast->SetActive(false);
    blast->AddComponent<SlowMotion::WeaponBackgroundFade>();
    blast->AddComponent<ShakeOnEnable>();
    engine::GameObject* waveObject = Child(*blast, "Wave");
    waveObject->GetTransform().SetPosition({0.0f, BombY, 0.0f});
    auto* waveSprite = waveObject->AddComponent<engine::SpriteRenderer>();
    waveSprite->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Weapons/DistortionWave"));
    waveSprite->SetSharedMaterial(Content::WeaponShadersContent::DistortionWaveMaterial());
    waveSprite->SetSortingOrder(-60);  // over the tint, under the floor
    auto* wave = waveObject->AddComponent<SlowMotion::WeaponBackgrounWaveFX>();
    wave->time = 0.3f;
    wave->fxScale = 1.0f;
    // The curve climbs from 0.2 to full strength at its middle key and ends at 0, so the
    // distortion fades out rather than stopping abruptly.
    wave->distortionFactorAnim = engine::AnimationCurve({{0.0f, 0.2f}, {0.5f, 1.0f}, {1.0f, 0.0f}});

    // Placed on the root, not on the body or the blast, so hiding the body at the count's end does
    // not switch it off.
    auto* slow = root.AddComponent<SlowMotion::WeaponSlowMotion>();
    timer->countdownComplete.AddBound(engine::Ref<SlowMotion::WeaponSlowMotion>(slow),
                                      &SlowMotion::WeaponSlowMotion::SlowMotion);
    // The trailing true is bound as SetActive's argument; the next binding passes false to hide
    // the body. The ring and digits are not switched here.
    timer->countdownComplete.AddBound(engine::Ref<engine::GameObject>(blast), &engine::GameObject::SetActive,
                                      true);
    timer->countdownComplete.AddBound(engine::Ref<engine::GameObject>(body), &engine::GameObject::SetActive,
                                      false);
}

// A rope of eight points hanging from the weapon's object.
inline void BuildRope(engine::GameObject& root) {
    root.GetTransform().SetPosition({-3.0f, 5.0f, 0.0f});
    root.AddComponent<Game::Weapons::WeaponItem>();
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->SetWidthMultiplier(0.25f);
    line->SetStartColor(engine::Color(0.55f, 0.35f, 0.15f, 1.0f));
    line->SetEndColor(engine::Color(0.55f, 0.35f, 0.15f, 1.0f));
    line->SetSortingOrder(30);
    auto* rope = root.AddComponent<Game::Weapons::Misc::VerlletRope2D>();
    // The rope is given the renderer set up above, whose equal start and end colours keep it one
    // colour along its length.
    rope->lineRenderer = line;
    rope->pointsAmount = 8;
    rope->ropeLength = 8.0f;
    rope->ropeDir = {1.0f, 0.0f};  // laid out sideways: it swings down under gravity
}

// A weapon flown out past the right wall, shown by its off-screen marker (an arrow pointing down,
// turned towards the weapon).
inline void BuildTracker(engine::GameObject& root) {
    root.GetTransform().SetPosition({40.0f, TrackerY, 0.0f});
    root.AddComponent<Game::Weapons::WeaponItem>();
    // Holds the marker's template name rather than a built object, so Marker has to be registered
    // as well.
    root.AddComponent<Game::Weapons::Misc::WeaponGPSTracker>()->MarkerTemplate =
        engine::AssetRef<engine::GameObject>(Marker);
}
inline void BuildMarker(engine::GameObject& root) {
    auto* arrow = root.AddComponent<engine::SpriteRenderer>();
    arrow->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Weapons/GpsMarker"));
    // Above the orders used by the bomb and the rope, so the arrow is not hidden behind them.
    arrow->SetSortingOrder(40);
}

// Only the functions are stored here; no object is created by this call itself.
inline void RegisterTemplates() {
    engine::Templates::Register(Bomb, &BuildBomb);
    engine::Templates::Register(Rope, &BuildRope);
    engine::Templates::Register(Tracker, &BuildTracker);
    engine::Templates::Register(Marker, &BuildMarker);
}

// The record of a test weapon over one of the templates.
using WeaponConfig = Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig;
// Goes through the content reader instead of setting the field directly: id "Bomb" with template
// "T/Bomb" is read as {"weaponTemplate": "T/Bomb"} under the path "W/Bomb.json". The id appears
// only in that path. The template name is pasted in unescaped, so it must hold no quote or
// backslash.
inline std::shared_ptr<WeaponConfig> Record(const std::string& id, const std::string& weaponTemplate) {
    auto config = std::make_shared<WeaponConfig>();
    const std::string text = R"({"weaponTemplate": ")" + weaponTemplate + R"("})";
    const auto json = engine::ContentReader::Parse(text, "W/" + id + ".json");
    engine::ContentReader reader("W/" + id + ".json", json);
    reader.Read(*config);
    return config;
}

}  // namespace BoutTests::Presentation
