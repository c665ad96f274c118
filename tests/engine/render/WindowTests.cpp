/*
 * Runs scenes through a real SDL window and OpenGL device and checks what comes out. One test
 * compares a scene of many renderer kinds with a stored picture, one reads single pixels to follow
 * a frame-reading shader and the fallback for a broken one, and one drives resizing and closing
 * through SDL. The pixel numbers rest on a 120 by 200 window whose camera spans 10 world units in
 * height: 20 pixels a unit, with the origin at the centre. Object changes reach a screenshot only
 * through a frame, so frames are run before each capture.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/FullScreenQuad.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render_sdl/GlRenderDevice.h"
#include "engine/render_sdl/SdlWindow.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace engine::testing {
namespace {

// The picture holds BuildScene after the comet's twenty steps, so a visible change to either needs
// a new picture.
constexpr const char* ReferencePath = "tests/engine/render/data/scene_reference.png";

// A real window on a private X server, drawing through OpenGL on Mesa's software renderer.
class Window : public TobbleTestSupport::WindowFixture<SceneFixture, 120, 200> {
protected:
    // Width and height are in sprite pixels, 100 to a world unit: a 40 pixel square is 0.4 units
    // wide before the transform scales it.
    static std::shared_ptr<Sprite> ShapeSprite(SpriteShapeKind kind, int w, int h, Color color,
                                               bool filled = true, float outline = 3.0f) {
        SpriteShape shape;
        shape.kind = kind;
        shape.width = w;
        shape.height = h;
        shape.color = color;
        shape.filled = filled;
        shape.outlineWidth = outline;
        return shape.Rasterise();
    }

    // The test scene: shapes, a masked sprite, a line, a trail, particles, and the whole view
    // drawn into a render texture and shown through a tinting post effect.
    static void BuildScene() {
        constexpr int PostLayer = 8;
        GameObject* eye = Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        auto* main = eye->AddComponent<Camera>();
        main->SetBackgroundColor(Color(0.1f, 0.1f, 0.2f, 1.0f));
        // The main camera leaves out the quad's layer. Otherwise the quad would be drawn into the
        // same texture that its material samples.
        main->SetCullingMask(~(1 << PostLayer));
        auto target =
            RenderTexture::Create(Screen::Width(), Screen::Height(), 24, RenderTextureFormat::ARGBHalf);
        main->SetTargetTexture(target);

        GameObject* postEye = Create("Post Camera");
        postEye->GetTransform().SetPosition({0, 0, -10});
        auto* post = postEye->AddComponent<Camera>();
        // This camera sees the quad alone, and its higher depth places it after the main camera,
        // so the texture is filled before the quad shows it.
        post->SetCullingMask(1 << PostLayer);
        post->SetDepth(1.0f);
        GameObject* quad = Create("Post Quad");
        quad->SetLayer(PostLayer);
        auto material = Material::Create(Shader::PostTint);
        material->SetMainTexture(target);
        material->SetColor(Color(1.0f, 0.8f, 0.6f, 1.0f));
        material->SetFloat("_Intensity", 0.75f);
        quad->AddComponent<FullScreenQuad>()->SetSharedMaterial(material);

        auto* frame = Create("Frame")->AddComponent<SpriteRenderer>();
        frame->SetSprite(
            ShapeSprite(SpriteShapeKind::Rectangle, 280, 480, Color(0.9f, 0.9f, 0.9f), false, 12.0f));
        GameObject* body = Create("Body");
        body->GetTransform().SetPosition({-0.8f, -1.0f, 0});
        body->GetTransform().SetEulerAngles({0, 0, 20});
        body->AddComponent<SpriteRenderer>()->SetSprite(
            ShapeSprite(SpriteShapeKind::Capsule, 60, 160, Color(1, 0.5f, 0.2f)));
        auto* head = AddTo("Head", {-0.3f, 1.2f, 0})->AddComponent<SpriteRenderer>();
        head->SetSprite(ShapeSprite(SpriteShapeKind::Circle, 80, 80, Color(1, 0.85f, 0.6f)));
        head->SetFlipX(true);
        head->SetSortingOrder(2);

        GameObject* lens = AddTo("Lens", {1.0f, 2.5f, 0});
        // Mask and strip share one object and centre. The mask is 1 unit across and the strip 2
        // units long, so only the middle half of the strip can show.
        lens->AddComponent<SpriteMask>()->SetSprite(
            ShapeSprite(SpriteShapeKind::Circle, 100, 100, Color::White()));
        auto* striped = lens->AddComponent<SpriteRenderer>();
        striped->SetSprite(ShapeSprite(SpriteShapeKind::Rectangle, 200, 40, Color(0.2f, 0.7f, 1.0f)));
        striped->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);

        auto* beam = AddTo("Beam", {})->AddComponent<LineRenderer>();
        beam->SetPositionCount(3);
        const Vector3 points[3] = {{-1.2f, -3.5f, 0}, {0.0f, -2.5f, 0}, {1.2f, -3.5f, 0}};
        beam->SetPositions(points);
        beam->SetWidthMultiplier(0.15f);
        beam->SetStartColor(Color::Yellow());
        beam->SetEndColor(Color::Red());

        GameObject* comet = AddTo("Comet", {-1.0f, 3.0f, 0});
        auto* trail = comet->AddComponent<TrailRenderer>();
        trail->SetTime(1.0f);
        trail->SetWidthMultiplier(0.2f);
        // The test moves the comet about 0.104 units a frame (0.1 across, 0.03 up), well above
        // this distance, so no step is too short to add a trail point.
        trail->SetMinVertexDistance(0.01f);
        trail->SetStartColor(Color::Green());
        trail->SetEndColor(Color(0, 1, 0, 0));

        GameObject* sparks = AddTo("Sparks", {1.0f, -1.0f, 0});
        // The object stays inactive while the system is set up, so the burst at time 0 cannot fire
        // with default settings; activating it below starts it fully configured.
        sparks->SetActive(false);
        auto* particles = sparks->AddComponent<ParticleSystem>();
        particles->Main().startLifetime = 10.0f;
        particles->Main().startSpeed = MinMaxCurve(0.5f, 1.5f);
        particles->Main().startSize = 0.3f;
        particles->Main().startColor = MinMaxGradient(Color::Magenta(), Color::Cyan());
        particles->Shape().shapeType = ParticleSystemShapeType::Circle;
        // With no steady rate, the burst of 12 is the sole source of particles, and their lifetime
        // of 10 seconds keeps them alive through a short run.
        particles->Emission().rateOverTime = 0.0f;
        particles->Emission().bursts = {{0.0f, 12.0f}};
        sparks->SetActive(true);
    }
    static GameObject* AddTo(const char* name, const Vector3& position) {
        GameObject* object = Create(name);
        object->GetTransform().SetPosition(position);
        return object;
    }
};

TEST_F(Window, TestSceneMatchesTheReferenceScreenshot) {
    BuildScene();
    GameObject* comet = GameObject::Find("Comet");
    for (int i = 0; i < 20; ++i) {
        // Over the loop the comet goes from (-1.5, 3.0) to (0.4, 3.57), one step before each
        // frame, so that the trail has a path to draw.
        comet->GetTransform().SetPosition({-1.5f + i * 0.1f, 3.0f + 0.03f * i, 0});
        RunFrame();
    }
    TobbleTestSupport::TempFolder folder("tobble-scene");
    const std::string shot = folder / "scene.png";
    // These two steps assert rather than expect, because the size and pixel checks below need a
    // decoded image.
    ASSERT_TRUE(RenderSystem::SaveScreenshot(shot));
    DecodedImage actual;
    ASSERT_TRUE(ImageCodec::ReadPng(shot, actual));
    EXPECT_EQ(actual.width, 120);
    EXPECT_EQ(actual.height, 200);
    EXPECT_TRUE(TobbleTestSupport::MatchesGoldenImage(shot, ReferencePath));
    // The tint shows: the background is no longer its plain colour.
    const Color32 corner = actual.pixels[0];
    // Pixel 0 is a corner of the window. The centred frame covers only about 56 by 96 pixels, so
    // nothing but background and tint decides this colour.
    EXPECT_NE(corner, Color32(Color(0.1f, 0.1f, 0.2f, 1.0f)));
}

// A content program compiles on first use and reads the frame drawn before it: shifted by 0 it
// leaves the window as it was, shifted by a tenth it shows the red square 12 pixels further right.
// A program that does not compile is drawn as a sprite, with one error.
TEST_F(Window, AContentProgramReadsTheFrameDrawnBeforeItAndABrokenOneDrawsAsASprite) {
    GameObject* eye = Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);  // 20 pixels a unit
    camera->SetBackgroundColor(Color::Black());
    ShaderProgram shift;
    shift.grabsFrame = true;
    // The shader turns its window position into a texture coordinate and reads _Shift to the left
    // of it, which moves the picture right. With 0.1 on a 120 pixel wide frame, pixel 70 shows
    // what was at pixel 58.
    shift.glslFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _GrabTexture;
uniform float _Shift;
out vec4 fragColor;
void main() {
    vec2 at = gl_FragCoord.xy / vec2(textureSize(_GrabTexture, 0));
    fragColor = vec4(texture(_GrabTexture, at - vec2(_Shift, 0.0)).rgb, 1.0);
}
)";
    // _Shift is declared as a float property here so that the material and the property block
    // below can supply it by name.
    Shader::Register("Tests/GlShift", {{"_Shift", ShaderPropertyType::Float}}, shift);
    ShaderProgram broken;
    broken.glslFragment = "#version 330 core\nnot a shader";
    Shader::Register("Tests/GlBroken", {}, broken);
    auto* red = Create("Red")->AddComponent<SpriteRenderer>();
    red->SetSprite(ShapeSprite(SpriteShapeKind::Rectangle, 40, 40, Color::Red()));
    red->GetTransform().SetPosition({-1, 0, 0});   // 100 ppu: 0.4 units, x pixels 52..60
    red->GetTransform().SetLocalScale({5, 5, 1});  // 2 units: x pixels 20..60
    auto* lens = Create("Lens")->AddComponent<SpriteRenderer>();
    lens->SetSprite(ShapeSprite(SpriteShapeKind::Rectangle, 40, 40, Color::White()));
    lens->GetTransform().SetLocalScale({5, 5, 1});  // x pixels 40..80
    // The lens must draw after the red square, or the frame it reads would not yet contain the
    // square.
    lens->SetSortingOrder(1);
    lens->SetSharedMaterial(Material::Create("Tests/GlShift"));
    auto* plain = Create("Broken")->AddComponent<SpriteRenderer>();
    plain->SetSprite(ShapeSprite(SpriteShapeKind::Rectangle, 40, 40, Color::White()));
    plain->GetTransform().SetPosition({2, 0, 0});  // x pixels 90..110
    plain->GetTransform().SetLocalScale({2.5f, 2.5f, 1});
    plain->SetSharedMaterial(Material::Create("Tests/GlBroken"));
    TobbleTestSupport::TempFolder folder("tobble-grab");
    // Sets the shift, draws, and returns the red channel of one pixel from a fresh screenshot. An
    // image without pixels gives -1, which would pass a "less than" check, but the expectations on
    // saving and reading report that failure themselves.
    const auto redAt = [&](float shiftBy, int x, int y) {
        MaterialPropertyBlock block;
        block.SetFloat("_Shift", shiftBy);
        lens->SetPropertyBlock(block);
        RunFrames(2);
        const std::string shot = folder / "grab.png";
        EXPECT_TRUE(RenderSystem::SaveScreenshot(shot));
        DecodedImage image;
        EXPECT_TRUE(ImageCodec::ReadPng(shot, image));
        return image.pixels.empty()
                   ? -1
                   : static_cast<int>(image.pixels[static_cast<std::size_t>(y) * image.width + x].r);
    };
    // Row 99 lies in the middle whichever way the rows run.
    EXPECT_GT(redAt(0.0f, 50, 99), 200) << "under the lens, unshifted";
    // Pixel 70 is under the lens (40 to 80) but right of the red square, which ends at 60, so
    // unshifted it reads the black background. Shifted by 12 pixels it reads pixel 58, inside the
    // square.
    EXPECT_LT(redAt(0.0f, 70, 99), 30);
    EXPECT_GT(redAt(0.1f, 70, 99), 200) << "shifted right";
    EXPECT_GT(redAt(0.1f, 100, 99), 200) << "the broken program draws the white sprite";
    EXPECT_TRUE(log->Contains(LogLevel::Error, "\"Tests/GlBroken\" is drawn as a sprite"));
}

TEST_F(Window, ResizingKeepsTheArenaHeightAndClosingQuits) {
    GameObject* eye = Create("Main Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    RunFrame();
    EXPECT_EQ(Screen::Width(), 120);
    SDL_SetWindowSize(window->Handle(), 300, 200);
    // The window system applies the new size in its own time, so frames are run until it arrives.
    // The limit of 300 rounds, at least three seconds of delay, lets a lost resize fail instead of
    // hanging.
    for (int i = 0; i < 300 && Screen::Width() != 300; ++i) {
        SDL_Delay(10);
        RunFrame();
    }
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 200);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.5f);
    // World height 5 still lands on the top edge at 200 pixels: the vertical span stays 10 units,
    // while the wider window raises the horizontal span from 6 to 15.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 0}).y, 200.0f, 1e-3f);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event carries this window's own id, as a close request from the window system would.
    close.window.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&close);
    // Pushing only queues the event; the quit flag changes when the next frame handles it.
    EXPECT_FALSE(Application::IsQuitting());
    RunFrame();
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
}  // namespace engine::testing
