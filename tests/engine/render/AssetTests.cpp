/*
 * Checks what renderers draw with, from a test's setup to the last frame's passes or the pixels of
 * a software device. The material tests turn on ownership: a shared material reaches the renderers
 * that hold it, asking a renderer for its own makes a copy, and a property block changes one
 * renderer without a copy. Sprites, textures, the codec and atlases are tested as plain values
 * with no scene, while resolvers, meshes and cameras use the fixture's scene. A change shows in
 * passes and pixels only once a frame has run, so RunFrame stands between a change and the check
 * of what was drawn.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Also carries the resolver test, which needs game objects in a scene but no material of its own.
class Materials : public RenderFixture {};

// Follows one material through three stages: shared by two renderers, copied for one of them, and
// copied again for a clone of that one.
TEST_F(Materials, SharedMaterialChangesEveryUserAndOwnCopyOnlyOne) {
    auto shared = Material::Create();
    SpriteRenderer* a = AddSprite("a", {}, Color::White());
    SpriteRenderer* b = AddSprite("b", {}, Color::White());
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Both renderers hold the same object, so a change made through the pointer is seen from b
    // without setting anything on b.
    shared->SetColor(Color::Red());
    EXPECT_EQ(b->SharedMaterial()->GetColor(), Color::Red());

    // The first GetMaterial call makes the copy and puts it in place of the shared material on a
    // alone; it starts red like its source, and turning it blue must leave the shared one red.
    std::shared_ptr<Material> own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(own->Name(), shared->Name() + " (Instance)");
    own->SetColor(Color::Blue());
    EXPECT_EQ(shared->GetColor(), Color::Red());
    EXPECT_EQ(b->SharedMaterial(), shared);

    // A copy of the renderer does not share its original's own material once it asks for one.
    GameObject* clone = Object::Instantiate(&a->GetGameObject());
    auto* copy = clone->GetComponent<SpriteRenderer>();
    // The clone's copy is taken from the original's own material, not from the shared one, so it
    // starts blue rather than red.
    EXPECT_NE(copy->GetMaterial(), own);
    EXPECT_EQ(copy->GetMaterial()->GetColor(), Color::Blue());

    // The own copy goes with its renderer.
    std::weak_ptr<Material> watch = own;
    // The test's own reference has to go first, or it would keep the material alive. After that
    // the weak pointer expires only if neither the destroyed renderer nor the surviving clone
    // still holds it.
    own.reset();
    Object::DestroyImmediate(&a->GetGameObject());
    EXPECT_TRUE(watch.expired());
}

// The shader's registered property list decides which names a material knows; a value set by name
// is the same one read back through the property's id.
TEST_F(Materials, NamedPropertiesAnswerFromTheShader) {
    Shader::Register("Custom/Fill", {{"_MainTex", ShaderPropertyType::Texture},
                                     {"_Fill", ShaderPropertyType::Float},
                                     {"_MaskTex", ShaderPropertyType::Texture}});
    auto material = Material::Create("Custom/Fill");
    EXPECT_TRUE(material->HasProperty("_Fill"));
    EXPECT_FALSE(material->HasProperty("_AlphaMultiplier"));
    material->SetFloat("_Fill", 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Fill"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat(Shader::PropertyToID("_Fill")), 0.25f);
    auto mask = Texture2D::Create(4, 4);
    material->SetTexture("_MaskTex", mask);
    EXPECT_EQ(material->GetTexture("_MaskTex"), mask);
    material->SetMainTextureOffset({0.5f, 0.0f});
    EXPECT_EQ(material->MainTextureOffset(), Vector2(0.5f, 0.0f));

    // An unknown shader name still yields a usable material: it falls back to the default sprite
    // shader and leaves an error in the log that names the missing one.
    auto fallback = Material::Create("No/Such/Shader");
    EXPECT_EQ(fallback->GetShader()->Name(), Shader::SpritesDefault);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "No/Such/Shader"));
}

// A content shader's per-pixel function reads its properties through the renderer's block and the
// frame as drawn before it: shifted by 0 it leaves every pixel as it was, shifted by a tenth of the
// screen it shows the red square ten pixels further right.
TEST_F(Materials, ContentProgramSeesItsPropertiesAndTheFrameDrawnBeforeIt) {
    ShaderProgram program;
    program.grabsFrame = true;
    program.pixel = [](const ShaderFragment& in) {
        const float shift = in.Float(Shader::PropertyToID("_Shift"));
        // Reading to the left of the current position moves the picture to the right: with a shift
        // of 0.1 on a screen 100 pixels wide, pixel 55 takes its colour from pixel 45.
        Color grabbed = in.Grab({in.screenUv.x - shift, in.screenUv.y});
        // Alpha comes from the lens's own texel, so the grabbed picture is confined to the shape
        // of the lens sprite.
        grabbed.a = in.texel.a;
        return grabbed;
    };
    Shader::Register("Tests/Shift",
                     {{"_MainTex", ShaderPropertyType::Texture}, {"_Shift", ShaderPropertyType::Float}},
                     program);
    SoftwareRenderDevice& device = Software();
    SpriteRenderer* red = AddSprite("red", {-1, 0, 0}, Color::Red());     // pixels 30..50
    SpriteRenderer* lens = AddSprite("lens", {0, 0, 0}, Color::White());  // pixels 40..60, drawn after
    // The higher order draws the lens after the red square; otherwise the square would not yet be
    // in the frame that the lens grabs.
    lens->SetSortingOrder(1);
    lens->SetSharedMaterial(Material::Create("Tests/Shift"));
    (void)red;
    MaterialPropertyBlock block;
    block.SetFloat("_Shift", 0.0f);
    lens->SetPropertyBlock(block);
    RunFrame();
    EXPECT_EQ(device.PixelAt(45, 50), Color32(255, 0, 0, 255));
    EXPECT_EQ(device.PixelAt(55, 50), Color32(0, 0, 0, 255));

    // The renderer keeps a copy of the block, so the new shift has to be handed over again before
    // the next frame.
    block.SetFloat("_Shift", 0.1f);
    lens->SetPropertyBlock(block);
    RunFrame();
    EXPECT_EQ(device.PixelAt(55, 50), Color32(255, 0, 0, 255));
    EXPECT_EQ(device.PixelAt(45, 50), Color32(255, 0, 0, 255));  // from pixel 35
    EXPECT_EQ(device.PixelAt(65, 50), Color32(0, 0, 0, 255));    // outside the lens
}

// Follows an override from the block through the renderer's copy into the draw command, which
// carries it beside the material.
TEST_F(Materials, PropertyBlockOverridesWithoutCopyingTheMaterial) {
    SpriteRenderer* r = AddSprite("r", {}, Color::White());
    MaterialPropertyBlock block;
    block.SetFloat("_Intensity", 0.7f);
    r->SetPropertyBlock(block);
    block.SetFloat("_Intensity", 0.1f);  // the renderer kept its own copy
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_Intensity"), 0.7f);
    RunFrame();
    const DrawCommand& command = RenderSystem::LastPasses()[0].commands.at(0);
    // Stops the test here if the command has no overrides, since the next line dereferences them.
    ASSERT_NE(command.overrides, nullptr);
    EXPECT_FLOAT_EQ(*command.overrides->FindFloat(Shader::PropertyToID("_Intensity")), 0.7f);
    // The command still points at the shared material itself, which shows that the override did
    // not make an own copy as GetMaterial would.
    EXPECT_EQ(command.material, r->SharedMaterial().get());
}

// The pivot is given as a fraction of the size but read back in pixels: 0.5 of 40 gives 20. At 10
// pixels per unit the 40 x 20 shape measures 4 x 2 units, and with the pivot at the bottom centre
// its bounds run from 0 to 2 in y, so their centre is at y = 1.
TEST(Sprites, PixelsPivotAndUnitsOfAProceduralShape) {
    SpriteShape shape;
    shape.kind = SpriteShapeKind::Circle;
    shape.width = 40;
    shape.height = 20;
    shape.color = Color(0, 1, 0, 1);
    shape.pivot = {0.5f, 0.0f};
    shape.pixelsPerUnit = 10.0f;
    auto sprite = shape.Rasterise();
    const Texture2D& texture = *sprite->GetTexture();
    EXPECT_EQ(texture.Width(), 40);
    EXPECT_EQ(texture.Height(), 20);
    EXPECT_EQ(sprite->Pivot(), Vector2(20.0f, 0.0f));
    EXPECT_EQ(sprite->GetBounds().Size(), Vector3(4.0f, 2.0f, 0.0f));
    EXPECT_EQ(sprite->GetBounds().center, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(texture.GetPixel32(20, 10), Color32(0, 255, 0, 255));  // centre opaque
    EXPECT_EQ(texture.GetPixel32(0, 0).a, 0);                        // corner clear
    EXPECT_EQ(texture.GetPixel32(20, 0).a, texture.GetPixel32(20, 19).a) << "rows are symmetric";
    EXPECT_EQ(sprite->GetPhysicsShapeCount(), 1);
    EXPECT_FALSE(sprite->IsDestroyed());
    sprite->Destroy();
    EXPECT_TRUE(sprite->IsDestroyed());
}

// PNG stores its rows from the top down while the texture counts from the bottom up, so encoding
// and decoding must both flip them. The two marked pixels sit in opposite corners of a 2 x 3
// image, where a missed flip or swapped sides would show, and alpha 128 checks that partly clear
// colours survive.
TEST(Sprites, RowsAreBottomUpAndPngRoundTripsThem) {
    auto texture = Texture2D::Create(2, 3);
    texture->SetPixel32(0, 0, Color32(255, 0, 0, 255));  // bottom-left
    texture->SetPixel32(1, 2, Color32(0, 0, 255, 128));  // top-right
    EXPECT_EQ(texture->GetPixels32()[0], Color32(255, 0, 0, 255));
    const auto png = texture->EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Starts at another size on purpose: LoadImage has to resize the texture to the decoded image.
    auto decoded = Texture2D::Create(1, 1);
    ASSERT_TRUE(decoded->LoadImage(png));
    EXPECT_EQ(decoded->Width(), 2);
    EXPECT_EQ(decoded->Height(), 3);
    EXPECT_EQ(decoded->GetPixels32(), texture->GetPixels32());

    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(decoded->LoadImage(junk));
    EXPECT_EQ(decoded->Width(), 2) << "a failed decode leaves the texture as it was";
    EXPECT_EQ(Texture2D::FromImage(junk), nullptr);
    // The rectangle starts at x = 1 and is 2 wide, so it would end at 3 in a texture only 2 pixels
    // wide.
    EXPECT_THROW(Sprite::Create(texture, Rect(1, 0, 2, 3)), ArgumentException);
}

// Bytes of a 2x2 surface saved by the library in another format, to show what the codec refuses.
std::vector<std::uint8_t> Saved(bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    // A memory stream writes into this buffer and cannot grow it, so the space is reserved up
    // front and cut to the written length afterwards.
    std::vector<std::uint8_t> buffer(64 * 1024);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int failed = jpeg ? IMG_SaveJPG_RW(surface, stream, 0, 90) : SDL_SaveBMP_RW(surface, stream, 0);
    // The stream position is the number of bytes written, and it must be read before the stream is
    // closed; the 0 passed to the save calls keeps them from closing it. A failed save returns an
    // empty buffer, which the callers assert against.
    buffer.resize(failed == 0 ? static_cast<std::size_t>(SDL_RWtell(stream)) : 0);
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return buffer;
}

// Real JPEG bytes must decode, while other formats and truncated or disguised data must be
// refused.
TEST(ImageCodec, DecodesOnlyPngAndJpeg) {
    DecodedImage image;
    const auto jpeg = Saved(true);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_TRUE(ImageCodec::Decode(jpeg, image));
    EXPECT_EQ(image.width, 2);

    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
    // The length is passed because the data contains zero bytes, and a string built from the bare
    // literal would end at the first one.
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
        43);
    const auto bytes = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    const std::pair<const char*, std::vector<std::uint8_t>> refused[] = {
        {"bmp", Saved(false)},
        {"svg", bytes(svg)},
        {"gif", bytes(gif)},
        {"png signature only", bytes("\x89PNG\r\n\x1a\n")},
        // A JPEG signature does not let the library's other loaders near the bytes.
        {"jpeg signature then svg", bytes("\xff\xd8\xff" + svg)},
        {"jpeg signature then svg tag", bytes("\xff\xd8\xff<svg")}};
    for (const auto& [what, data] : refused) {
        // Empty input would be refused for the wrong reason, so a sample that could not be made
        // fails the test instead of passing it.
        ASSERT_FALSE(data.empty()) << what;
        EXPECT_FALSE(ImageCodec::Decode(data, image)) << what;
    }
}

TEST(Sprites, AtlasHandsOutNamedClones) {
    SpriteAtlas atlas(Texture2D::Create(64, 32));
    atlas.Add("Saw", Rect(0, 0, 32, 32));
    atlas.Add("Axe", Rect(32, 0, 32, 32), {0.5f, 0.0f});
    const auto sprites = atlas.GetSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1]->Name(), "Axe(Clone)");
    EXPECT_EQ(sprites[1]->UvRect(), Rect(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(sprites[1]->Pivot(), Vector2(16.0f, 0.0f));
    EXPECT_EQ(atlas.GetSprite("Saw(Clone)")->GetTexture(), atlas.GetTexture());
    EXPECT_EQ(atlas.GetSprite("Hammer"), nullptr);
}

// The library sits on the parent and the resolver on the child, so the lookup has to climb the
// hierarchy; the sprite it finds goes to the renderer beside the resolver.
TEST_F(Materials, ResolverSwapsTheLabelWithinItsCategory) {
    auto library = std::make_shared<SpriteLibraryAsset>();
    auto smile = Solid(SpriteShapeKind::Circle, 8, Color::White());
    auto frown = Solid(SpriteShapeKind::Rectangle, 8, Color::White());
    library->AddCategoryLabel(smile, "Mouth", "Smile");
    library->AddCategoryLabel(frown, "Mouth", "Frown");
    GameObject* head = Create("head");
    head->AddComponent<SpriteLibrary>()->SetSpriteLibraryAsset(library);
    GameObject* mouth = Create("mouth", &head->GetTransform());
    auto* renderer = mouth->AddComponent<SpriteRenderer>();
    auto* resolver = mouth->AddComponent<SpriteResolver>();
    EXPECT_TRUE(resolver->SetCategoryAndLabel("Mouth", "Smile"));
    EXPECT_EQ(renderer->GetSprite(), smile);
    EXPECT_TRUE(resolver->SetCategoryAndLabel(resolver->GetCategory(), "Frown"));
    EXPECT_EQ(renderer->GetSprite(), frown);
    EXPECT_FALSE(resolver->SetCategoryAndLabel("Mouth", "Gasp"));
    EXPECT_EQ(renderer->GetSprite(), frown) << "an unknown label keeps the sprite";
    // Labels keep the order in which they were added; sorted by name, Frown would come first.
    EXPECT_EQ(library->GetCategoryLabelNames("Mouth"), (std::vector<std::string>{"Smile", "Frown"}));
}

class Meshes : public RenderFixture {};

// Vertices are set in local space and reach the pass in world space: corner (1, 1, 0) on an object
// at x = 1 is drawn at (2, 1, 0).
TEST_F(Meshes, DynamicMeshIsRedrawnAsRewritten) {
    GameObject* water = Create("water");
    water->GetTransform().SetPosition({1, 0, 0});
    auto mesh = water->AddComponent<MeshFilter>()->GetMesh();
    water->AddComponent<MeshRenderer>();
    mesh->MarkDynamic();
    const Vector3 quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(quad);
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    mesh->SetTriangles(triangles);
    const Color32 colors[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
    mesh->SetColors32(colors);
    RunFrame();
    const RenderPass& pass = RenderSystem::LastPasses()[0];
    ASSERT_EQ(pass.indices.size(), 6u);
    EXPECT_EQ(pass.vertices[2].position, Vector3(2, 1, 0));
    EXPECT_EQ(pass.vertices[2].color, Color32(0, 0, 255, 255));

    const Vector3 raised[4] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}};
    // Only the vertices are replaced; the triangles and colours set before stay in use, and the
    // next frame must pick up the new heights.
    mesh->SetVertices(raised);
    RunFrame();
    EXPECT_EQ(RenderSystem::LastPasses()[0].vertices[2].position, Vector3(2, 2, 0));
    // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
    const int outOfRange[3] = {0, 1, 4};
    EXPECT_THROW(mesh->SetTriangles(outOfRange), ArgumentException);
}

class Cameras : public RenderFixture {};

// The 100 x 100 screen shows 10 units in height, so one unit is 10 pixels and the origin lands on
// (50, 50). The z of a screen point is its distance from the camera, here 10, and the way back
// needs it.
TEST_F(Cameras, ScreenAndWorldPointsRoundTripAndTheHeightSurvivesResizes) {
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}), Vector3(50, 50, 10));
    EXPECT_EQ(camera->WorldToScreenPoint({5, 5, 0}), Vector3(100, 100, 10));
    EXPECT_EQ(camera->ScreenToWorldPoint({75, 25, 10}), Vector3(2.5f, -2.5f, 0));
    // A wider screen shows more width, the same height.
    Screen::SetSize(200, 100);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_EQ(camera->WorldToScreenPoint({0, 5, 0}), Vector3(100, 100, 10));
    // At 200 x 100 a unit is still 10 pixels, so x = 10 lies 100 pixels right of the new centre at
    // 100, on the right edge.
    EXPECT_EQ(camera->WorldToScreenPoint({10, 0, 0}), Vector3(200, 50, 10));
    // Moved and rotated cameras still invert exactly.
    camera->GetTransform().SetPosition({3, -2, -10});
    camera->GetTransform().SetEulerAngles({0, 0, 30});
    const Vector3 world{1.25f, 0.5f, 0.0f};
    EXPECT_EQ(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    // In perspective the spread of the view grows with depth, so this round trip works only if the
    // screen point's z is used.
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    EXPECT_EQ(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
}

}  // namespace
}  // namespace engine::testing
