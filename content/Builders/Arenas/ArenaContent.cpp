#include "content/Builders/Arenas/ArenaContent.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/Builders/Weapons/WallDamageContent.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/Arenas/Arena.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverGroundConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverLeftWallConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRightWallConfig.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverRoofConfig.h"
#include "game/Scripts/Game/DamageReceiver/BoxDamageReceiver.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/Environment/WorldBounds.h"

namespace Content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Lengths below are in design units (WorldScale), multiplied by L when built.
constexpr float L = Common::Physics2D::WorldScale::Length;
// Shape sprites at ten pixels per design unit: plenty for flat colours.
constexpr float PixelsPerUnit = 10.0f / L;
// Behind the character's parts (10 and up).
constexpr int BackgroundOrder = -100;
constexpr int FloorOrder = -50;
// Thickness of the floor, roof and wall colliders, in arena units.
constexpr float ColliderThickness = 4.0f * L;
// How far the walls stand inside the window's edges (world units), so a strip of them shows.
constexpr float WallInset = 0.15f * L;
// How far the floor stands inside the window's bottom edge (world units): with the camera lowered by
// the banner offset it stands above a shown banner and the home-button area, also in a landscape
// window, where the simulated banner (drawn in window pixels) takes over a quarter of the height.
constexpr float FloorInset = 2.0f * L;

GameObject* Child(GameObject& parent, const std::string& name, float x = 0.0f, float y = 0.0f) {
    GameObject* child = GameObject::Create(name);
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    child->GetTransform().SetLocalPosition(Vector3(x, y, 0.0f));
    return child;
}

engine::SpriteRenderer* AddRectangle(GameObject& object, const std::string& name, float width, float height,
                                     const engine::Color& color, Vector2 pivot, int order) {
    engine::SpriteShape shape;
    shape.name = name;
    shape.kind = engine::SpriteShapeKind::Rectangle;
    shape.width = static_cast<int>(width * PixelsPerUnit);
    shape.height = static_cast<int>(height * PixelsPerUnit);
    shape.color = color;
    shape.pivot = pivot;
    shape.pixelsPerUnit = PixelsPerUnit;
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(shape.Rasterise());
    renderer->SetSortingOrder(order);
    return renderer;
}

// A collider marker of the world bounds; the box lies on the outer side of the marker's line.
GameObject* ColliderMarker(GameObject& parent, const std::string& name, const char* layer, Vector2 size,
                           Vector2 offset) {
    GameObject* marker = Child(parent, name);
    marker->SetLayer(engine::LayerMask::NameToLayer(layer));
    auto* box = marker->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    return marker;
}

engine::Ref<engine::Transform> RefTo(GameObject* object) {
    return engine::Ref<engine::Transform>(&object->GetTransform());
}

namespace Sides = Game::BusinessLogic::Descriptions::EnvironmentDescriptions;

// A side's mark settings, written as its record reads them.
template <class Config>
std::shared_ptr<Config> SideConfig(float rotationAngle, float depth) {
    auto config = std::make_shared<Config>();
    // The reader keeps a reference to the document, so it has to outlive the read.
    const engine::Json record{{"offset", 0.0f}, {"rotationAngle", rotationAngle}, {"depth", depth}};
    engine::ContentReader reader(ArenaContent::DefaultArenaTemplate, record);
    config->ReadFields(reader);
    return config;
}

// A corner object of the world bounds, with the zone where no side mark may go.
GameObject* ExclusionZone(GameObject& parent, const std::string& name) {
    GameObject* corner = Child(parent, name);
    corner->SetLayer(engine::LayerMask::NameToLayer("ExculsionZone"));
    auto* zone = corner->AddComponent<engine::BoxCollider2D>();
    zone->SetIsTrigger(true);
    zone->SetSize({ArenaContent::CornerZoneSize, ArenaContent::CornerZoneSize});
    return corner;
}

void AddSide(GameObject& side, GameObject& maskRoot, bool acceptsMarks,
             std::shared_ptr<Sides::BoxDamageReceiverConfig> config,
             std::initializer_list<GameObject*> corners) {
    auto* receiver = side.AddComponent<Game::DamageReceiver::BoxDamageReceiver>();
    receiver->canReceiveDamage = acceptsMarks;
    receiver->config = std::move(config);
    receiver->maskRoot = RefTo(&maskRoot);
    for (GameObject* corner : corners) {
        receiver->exclusionZones.emplace_back(corner->GetComponent<engine::BoxCollider2D>());
    }
}

void BuildDefaultArena(GameObject& root) {
    constexpr float span = ArenaContent::Width + 2.0f * ColliderThickness;
    auto* arena = root.AddComponent<Game::Arenas::Arena>();

    // The root stands on the camera's bottom edge; the background reaches below it (for a camera
    // lowered by the banner offset) and high enough for a portrait window.
    GameObject* background = Child(root, "Background");
    AddRectangle(*background, "ArenaBackground", span, 44.0f * L, ArenaContent::BackgroundColor(),
                 {0.5f, 0.3f}, BackgroundOrder);

    GameObject* fade = Child(root, "Fade");
    auto* fadeRenderer = AddRectangle(*fade, "ArenaFade", span, 44.0f * L,
                                      engine::Color(0.0f, 0.0f, 0.0f, 0.0f), {0.5f, 0.3f}, 1000);
    fadeRenderer->SetEnabled(false);
    arena->fadeSpriteRenderer = engine::Ref<engine::SpriteRenderer>(fadeRenderer);

    // World bounds: the physical floor, walls and roof, placed from the camera when they start.
    GameObject* world = Child(root, "WorldBounds");
    auto* worldBounds = world->AddComponent<Game::Environment::WorldBounds>();
    GameObject* ground = ColliderMarker(*world, "Ground", "Ground", {span, ColliderThickness},
                                        {0.0f, -ColliderThickness * 0.5f});
    GameObject* floorSlab = Child(*ground, "Floor");
    AddRectangle(*floorSlab, "ArenaFloor", span, 16.0f * L, ArenaContent::FloorColor(), {0.5f, 1.0f},
                 FloorOrder);
    GameObject* leftWall = ColliderMarker(*world, "LeftWall", "Walls", {ColliderThickness, 60.0f * L},
                                          {-ColliderThickness * 0.5f, 0.0f});
    AddRectangle(*leftWall, "ArenaLeftWall", ColliderThickness, 60.0f * L, ArenaContent::WallColor(),
                 {1.0f, 0.5f}, FloorOrder);
    GameObject* rightWall = ColliderMarker(*world, "RightWall", "Walls", {ColliderThickness, 60.0f * L},
                                           {ColliderThickness * 0.5f, 0.0f});
    AddRectangle(*rightWall, "ArenaRightWall", ColliderThickness, 60.0f * L, ArenaContent::WallColor(),
                 {0.0f, 0.5f}, FloorOrder);
    GameObject* roof =
        ColliderMarker(*world, "Roof", "Roof", {span, ColliderThickness}, {0.0f, ColliderThickness * 0.5f});
    WallDamageContent::AddWallDamage(*leftWall);
    WallDamageContent::AddWallDamage(*rightWall);
    worldBounds->floorLevel = RefTo(ground);
    worldBounds->leftWall = RefTo(leftWall);
    worldBounds->rightWall = RefTo(rightWall);
    worldBounds->roofLevel = RefTo(roof);
    worldBounds->leftWallOffset = WallInset;
    worldBounds->rightWallOffset = WallInset;
    worldBounds->floorLevelOffset = FloorInset;
    GameObject* leftFloor = ExclusionZone(*world, "LeftWallFloorExclusionZone");
    GameObject* rightFloor = ExclusionZone(*world, "RightWallFloorExclusionZone");
    GameObject* leftRoof = ExclusionZone(*world, "LeftWallRoofExclusionZone");
    GameObject* rightRoof = ExclusionZone(*world, "RightWallRoofExclusionZone");
    worldBounds->leftWallFloorExclusionZone = RefTo(leftFloor);
    worldBounds->rightWallFloorExclusionZone = RefTo(rightFloor);
    worldBounds->leftWallRoofExclusionZone = RefTo(leftRoof);
    worldBounds->rightWallRoofExclusionZone = RefTo(rightRoof);

    // The sides as the weapons' box damagers see them: marks lie turned away from their surface
    // (the floor's upright), within a strip the side shows, never in the corners. The roof has
    // nothing drawn to mark, so it takes smoke only.
    AddSide(*ground, *floorSlab, true,
            SideConfig<Sides::BoxDamageReceiverGroundConfig>(0.0f, ArenaContent::FloorMarkDepth),
            {leftFloor, rightFloor});
    AddSide(*leftWall, *leftWall, true,
            SideConfig<Sides::BoxDamageReceiverLeftWallConfig>(-90.0f, ArenaContent::WallMarkDepth),
            {leftFloor, leftRoof});
    AddSide(*rightWall, *rightWall, true,
            SideConfig<Sides::BoxDamageReceiverRightWallConfig>(90.0f, ArenaContent::WallMarkDepth),
            {rightFloor, rightRoof});
    AddSide(*roof, *roof, false,
            SideConfig<Sides::BoxDamageReceiverRoofConfig>(180.0f, ArenaContent::WallMarkDepth),
            {leftRoof, rightRoof});

    // Scene bounds: the same lines for the game's point tests, and the respawn and target points
    // in the middle of the floor.
    GameObject* scene = Child(root, "SceneBounds");
    auto* sceneBounds = scene->AddComponent<Game::Environment::SceneBounds>();
    sceneBounds->floorLevel = RefTo(Child(*scene, "FloorLevel"));
    sceneBounds->roofLevel = RefTo(Child(*scene, "RoofLevel"));
    sceneBounds->leftWall = RefTo(Child(*scene, "LeftWallLevel"));
    sceneBounds->rightWall = RefTo(Child(*scene, "RightWallLevel"));
    sceneBounds->leftWallOffset = WallInset;
    sceneBounds->rightWallOffset = WallInset;
    sceneBounds->floorLevelOffset = FloorInset;
    sceneBounds->respawnPoint = RefTo(Child(*scene, "RespawnPoint"));
    sceneBounds->targetPoint = RefTo(Child(*scene, "TargetPoint"));
    sceneBounds->groundMaskTransform = RefTo(floorSlab);
    sceneBounds->worldBounds = engine::Ref<Game::Environment::WorldBounds>(worldBounds);
}

}  // namespace

void ArenaContent::Register() {
    engine::Templates::Register(DefaultArenaTemplate, BuildDefaultArena);
}

}  // namespace Content
