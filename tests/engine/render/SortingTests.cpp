/*
 * Checks which renderers a camera draws, in what order, and in how many draw commands. Each test
 * sets up sprites, groups or cameras, runs a frame and then reads the passes the render system
 * recorded for it. Draw order is back to front, so the last id in a pass lies on top. Sprites are
 * compared by sorting layer, then order, then distance from the camera, and a sorting group takes
 * part as one unit in its parent's order.
 */
#include <gtest/gtest.h>

#include "engine/render/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class Sorting : public RenderFixture {};

// One pair of renderers whose expected order is fixed: `back` must be drawn before `front`.
struct KeyCase {
    const char* what;
    // back renderer's layer, order and z, then the front renderer's
    const char* backLayer;
    int backOrder;
    float backZ;
    const char* frontLayer;
    int frontOrder;
    float frontZ;
};

// Each case builds the renderer that must be drawn last first, so creation order never explains
// a pass.
TEST_F(Sorting, LayerThenOrderThenDistanceDecideDrawingOrder) {
    // A layer's place in this list is its rank, so Background is drawn first and UI last.
    SortingLayer::Define({"Background", "Default", "Weapon", "Tobble", "UI"});
    // The camera stands at z = -10, so a larger z is farther away. In the third case `back` is 5
    // units from the camera and `front` 15, so distance alone would give the opposite order.
    const KeyCase cases[] = {
        {"a later layer wins over any order", "Default", 30, 0.0f, "Weapon", -30, 0.0f},
        {"higher order wins in one layer", "Tobble", -1, 0.0f, "Tobble", 0, 0.0f},
        {"order wins over distance", "Default", 0, -5.0f, "Default", 1, 5.0f},
        {"farther is drawn first at equal keys", "UI", 2, 3.0f, "UI", 2, 1.0f},
        {"unknown layer names sort as Default", "Background", 0, 0.0f, "NoSuchLayer", 0, 0.0f},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* front = AddSprite("front", {0, 0, c.frontZ}, Color::Red());
        front->SetSortingLayerName(c.frontLayer);
        front->SetSortingOrder(c.frontOrder);
        SpriteRenderer* back = AddSprite("back", {0, 0, c.backZ}, Color::Blue());
        back->SetSortingLayerName(c.backLayer);
        back->SetSortingOrder(c.backOrder);
        RunFrame();
        EXPECT_EQ(DrawOrder(), (std::vector<int>{back->GetInstanceID(), front->GetInstanceID()}));
        // Both objects go before the next case, since the draw order is compared as a whole and
        // leftovers would appear in it.
        Object::DestroyImmediate(&front->GetGameObject());
        Object::DestroyImmediate(&back->GetGameObject());
    }
}

TEST_F(Sorting, SortingGroupDrawsItsMembersTogetherAtTheGroupsPlace) {
    // Group at order 301 (above the loose sprite at 200) holding members at -100 and 500, and a
    // nested group at order 0 inside it whose member has order 1000.
    GameObject* root = Create("group");
    auto* group = root->AddComponent<SortingGroup>();
    group->SetSortingOrder(301);
    SpriteRenderer* high =
        AddSprite("high", {}, Color::Red(), SpriteShapeKind::Rectangle, &root->GetTransform());
    high->SetSortingOrder(500);
    GameObject* innerRoot = Create("inner", &root->GetTransform());
    innerRoot->AddComponent<SortingGroup>()->SetSortingOrder(0);
    SpriteRenderer* nested =
        AddSprite("nested", {}, Color::Green(), SpriteShapeKind::Rectangle, &innerRoot->GetTransform());
    // 1000 counts only inside the inner group; to the outer group this sprite stands at the inner
    // group's order, 0.
    nested->SetSortingOrder(1000);
    SpriteRenderer* low =
        AddSprite("low", {}, Color::Blue(), SpriteShapeKind::Rectangle, &root->GetTransform());
    low->SetSortingOrder(-100);
    SpriteRenderer* loose = AddSprite("loose", {}, Color::White());
    loose->SetSortingOrder(200);

    RunFrame();
    // The loose sprite at 200 comes before the whole group at 301. Inside the group the order is
    // -100, then the nested group at 0, then 500.
    EXPECT_EQ(DrawOrder(), (std::vector<int>{loose->GetInstanceID(), low->GetInstanceID(),
                                             nested->GetInstanceID(), high->GetInstanceID()}));

    // Lowering the group below the loose sprite moves all members, and disabling it releases them.
    group->SetSortingOrder(100);
    RunFrame();
    EXPECT_EQ(DrawOrder().back(), loose->GetInstanceID());
    // (the nested group stays, so its member sorts at order 0).
    group->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(DrawOrder(), (std::vector<int>{low->GetInstanceID(), nested->GetInstanceID(),
                                             loose->GetInstanceID(), high->GetInstanceID()}));
}

TEST_F(Sorting, CullingSkipsHiddenLayersDisabledAndOffscreenRenderers) {
    SpriteRenderer* shown = AddSprite("shown", {}, Color::White());
    // The camera shows x from -5 to 5, so a sprite of 2 units at x = 50 is well outside.
    SpriteRenderer* offscreen = AddSprite("offscreen", {50, 0, 0}, Color::White());
    SpriteRenderer* disabled = AddSprite("disabled", {}, Color::White());
    disabled->SetEnabled(false);
    SpriteRenderer* hiddenLayer = AddSprite("layer 5", {}, Color::White());
    hiddenLayer->GetGameObject().SetLayer(5);
    // All layers stay visible except layer 5, whose bit is cleared.
    camera->SetCullingMask(~(1 << 5));
    SpriteRenderer* forcedOff = AddSprite("forced off", {}, Color::White());
    forcedOff->SetForceRenderingOff(true);

    RunFrame();
    EXPECT_EQ(DrawOrder(), std::vector<int>{shown->GetInstanceID()});
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_FALSE(offscreen->IsVisible());
}

TEST_F(Sorting, SpritesSharingATextureBatchIntoOneDrawUnlessSortingSplitsThem) {
    // Two separate rasterised sprites, so each has a texture of its own and they cannot share a
    // draw.
    auto sprite = Solid(SpriteShapeKind::Rectangle, 8, Color::White());
    auto other = Solid(SpriteShapeKind::Circle, 8, Color::White());
    for (int i = 0; i < 3; ++i) {
        auto* r = Create("same")->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(i);
    }
    RunFrame();
    // Different sorting orders do not break a batch as long as neighbours in the sorted list use
    // the same texture.
    EXPECT_EQ(RenderSystem::LastPasses()[0].commands.size(), 1u);
    // A different texture sorted between them splits the run in three.
    auto* between = Create("between")->AddComponent<SpriteRenderer>();
    between->SetSprite(other);
    // Ties with the middle one of the three sprites at order 1. Whichever of the two is drawn
    // first, one shared run is left on each side, so the count is three either way.
    between->SetSortingOrder(1);
    RunFrame();
    EXPECT_EQ(RenderSystem::LastPasses()[0].commands.size(), 3u);
}

TEST_F(Sorting, CamerasDrawTargetsFirstThenByDepth) {
    GameObject* second = Create("overlay");
    auto* overlay = second->AddComponent<Camera>();
    overlay->SetDepth(-1.0f);
    GameObject* third = Create("offscreen");
    auto* offscreen = third->AddComponent<Camera>();
    offscreen->SetDepth(5.0f);
    // Its depth of 5 is the highest set here, yet it is expected first: drawing into a texture
    // comes before the screen cameras, whatever the depth.
    offscreen->SetTargetTexture(RenderTexture::Create(16, 16));
    RunFrame();
    const auto& passes = RenderSystem::LastPasses();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].cameraId, offscreen->GetInstanceID());
    EXPECT_EQ(passes[1].cameraId, overlay->GetInstanceID());
    EXPECT_EQ(passes[2].cameraId, camera->GetInstanceID());
}

}  // namespace
}  // namespace engine::testing
