/*
 * Builds a fixed demonstration scene around one camera. Build creates the objects and keeps no
 * handles to them, so once it returns they live on as part of the scene. Shape turns a kind, a
 * size and a colour into a sprite for the renderers and the mask. Orbit is the one behaviour
 * defined here: it moves the comet frame by frame, which gives the trail a path to draw.
 */
#include "app/tobble/DemoScene.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace tobble {

namespace {

using namespace engine;

// Circles the trail's owner around the arena centre.
class Orbit final : public ComponentT<Orbit> {
public:
    // Turns 90 degrees a second, scaled by the frame's length, so a lap takes 4 seconds at any
    // frame rate. At angle 0 the owner is at (2, 0); a second later it is at (0, 2).
    void Update() override {
        _angle += 90.0f * Time::DeltaTime();
        const float r = _angle * Mathf::Deg2Rad;
        GetTransform().SetPosition({std::cos(r) * 2.0f, std::sin(r) * 2.0f, 0.0f});
    }

private:
    float _angle = 0.0f;
};

std::shared_ptr<Sprite> Shape(SpriteShapeKind kind, int w, int h, Color color, bool filled = true) {
    SpriteShape shape;
    shape.kind = kind;
    shape.width = w;
    shape.height = h;
    shape.color = color;
    shape.filled = filled;
    shape.outlineWidth = 4.0f;
    return shape.Rasterise();
}

}  // namespace

void DemoScene::Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(Color(0.12f, 0.14f, 0.18f, 1.0f));

    GameObject* arena = GameObject::Create("Arena");
    auto* walls = arena->AddComponent<SpriteRenderer>();
    walls->SetSprite(Shape(SpriteShapeKind::Rectangle, 500, 900, Color(0.8f, 0.8f, 0.85f, 1.0f), false));
    walls->SetSortingOrder(-10);

    GameObject* body = GameObject::Create("Body");
    body->GetTransform().SetPosition({0, -1, 0});
    body->AddComponent<SpriteRenderer>()->SetSprite(
        Shape(SpriteShapeKind::Capsule, 80, 200, Color(0.95f, 0.6f, 0.3f)));
    // A child of the body: its local (0, 1.5) on the body's (0, -1) puts it at (0, 0.5) in the
    // world, and it follows if the body is moved.
    GameObject* head = GameObject::Create("Head", &body->GetTransform());
    head->GetTransform().SetLocalPosition({0, 1.5f, 0});
    auto* headRenderer = head->AddComponent<SpriteRenderer>();
    headRenderer->SetSprite(Shape(SpriteShapeKind::Circle, 90, 90, Color(0.98f, 0.8f, 0.55f)));
    headRenderer->SetSortingOrder(1);

    GameObject* window = GameObject::Create("Window");
    window->GetTransform().SetPosition({0, 3, 0});
    // Mask and stripe sit on one object and so share a centre. The stripe is 300 wide and the
    // circle 120, so the middle of the stripe shows and its ends are cut off by the circle.
    window->AddComponent<SpriteMask>()->SetSprite(Shape(SpriteShapeKind::Circle, 120, 120, Color::White()));
    auto* stripes = window->AddComponent<SpriteRenderer>();
    stripes->SetSprite(Shape(SpriteShapeKind::Rectangle, 300, 60, Color(0.3f, 0.7f, 1.0f)));
    stripes->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

    GameObject* beam = GameObject::Create("Beam");
    auto* line = beam->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    const Vector3 points[3] = {{-2, -4, 0}, {0, -3, 0}, {2, -4, 0}};
    line->SetPositions(points);
    line->SetWidthMultiplier(0.1f);
    line->SetStartColor(Color::Yellow());
    line->SetEndColor(Color::Red());

    GameObject* comet = GameObject::Create("Comet");
    comet->AddComponent<Orbit>();
    auto* trail = comet->AddComponent<TrailRenderer>();
    // At the orbit's 90 degrees a second, 0.6 seconds of trail is an arc of 54 degrees behind the
    // comet.
    trail->SetTime(0.6f);
    trail->SetWidthMultiplier(0.2f);
    trail->SetStartColor(Color::Cyan());
    trail->SetEndColor(Color(0, 1, 1, 0));

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->GetTransform().SetPosition({0, -2, 0});
    auto* particles = sparks->AddComponent<ParticleSystem>();
    particles->Main().startSpeed = MinMaxCurve(1.0f, 3.0f);
    // At the 40 sparks a second set below, a lifetime of 1 second keeps about 40 alive at once.
    particles->Main().startLifetime = 1.0f;
    particles->Main().startSize = 0.2f;
    particles->Main().gravityModifier = 0.3f;
    particles->Main().startColor = MinMaxGradient(Color::Yellow(), Color::Red());
    particles->Shape().shapeType = ParticleSystemShapeType::Circle;
    particles->Shape().radius = 0.2f;
    particles->Emission().rateOverTime = 40.0f;
}

}  // namespace tobble
