/*
 * Draws sprites with two of the game's weapon materials on the software device and judges them by
 * the pixels read back. The radial fill is sampled at one point on each side of the ring while its
 * two arc values change. The distortion wave is judged by whole frames: one without it, one at
 * intensity zero and one at a half are compared pixel by pixel, so the stripes behind it must stay
 * still between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/Builders/Weapons/WeaponShadersContent.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "tests/engine/render/RenderFixture.h"

namespace WeaponTests {
namespace {

using namespace engine;
using Content::WeaponShadersContent;

// The game's shaders as the software device draws them: 100 x 100 pixels over 10 x 10 units.
class WeaponShadersTest : public engine::testing::RenderFixture {
protected:
    std::vector<Color32> Pixels(SoftwareRenderDevice& device) {
        std::vector<Color32> pixels;
        int width = 0, height = 0;
        device.ReadPixels(pixels, width, height);
        return pixels;
    }
};

TEST_F(WeaponShadersTest, TheRadialFillShowsTheArcsMeasuredFromTheTop) {
    SoftwareRenderDevice& device = Software();
    SpriteRenderer* ring = AddSprite("Ring", {0, 0, 0}, Color::White());
    ring->SetSharedMaterial(WeaponShadersContent::RadialFillMaterial());
    struct Case {
        float arc1, arc2;
        bool left, right;
    };
    for (const Case& c : {Case{360, 360, true, true}, Case{360, 180, false, true},
                          Case{180, 360, true, false}, Case{360, 0, false, false}}) {
        ring->GetMaterial()->SetFloat("_Arc1", c.arc1);
        ring->GetMaterial()->SetFloat("_Arc2", c.arc2);
        RunFrame();
        // The ring is centred on pixel (50, 50), so the samples sit 7 columns to either side. Only
        // opaque pure white counts as shown; a blended pixel counts as hidden.
        EXPECT_EQ(device.PixelAt(43, 45) == Color32(255, 255, 255, 255), c.left) << c.arc1 << "/" << c.arc2;
        EXPECT_EQ(device.PixelAt(57, 45) == Color32(255, 255, 255, 255), c.right) << c.arc1 << "/" << c.arc2;
    }
}

TEST_F(WeaponShadersTest, TheWaveLeavesTheFrameAtIntensityZeroAndBendsItAtAHalf) {
    SoftwareRenderDevice& device = Software();
    // Stripes one unit wide behind the wave.
    for (int i = -5; i < 5; ++i) {
        // Centres run from -4.5 to 4.5, so ten stripes fill the 10-unit width. -5 % 2 is -1, not
        // 0, so the colours keep alternating below zero.
        SpriteRenderer* stripe = AddSprite("Stripe", {static_cast<float>(i) + 0.5f, 0, 0},
                                           i % 2 == 0 ? Color::Red() : Color::Blue());
        stripe->GetTransform().SetLocalScale({0.5f, 5.0f, 1.0f});
    }
    RunFrame();
    const std::vector<Color32> plain = Pixels(device);

    SpriteRenderer* wave = AddSprite("Wave", {0, 0, 0}, Color::White(), SpriteShapeKind::Circle);
    wave->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});  // 4 units across
    wave->SetSortingOrder(1);
    wave->SetSharedMaterial(WeaponShadersContent::DistortionWaveMaterial());
    MaterialPropertyBlock block;
    block.SetFloat("_Intensity", 0.0f);
    wave->SetPropertyBlock(block);
    RunFrame();
    EXPECT_TRUE(Pixels(device) == plain) << "intensity 0";

    block.SetFloat("_Intensity", 0.5f);
    wave->SetPropertyBlock(block);
    RunFrame();
    const std::vector<Color32> bent = Pixels(device);
    int moved = 0, movedOutside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 100 + x;
            if (bent[i] != plain[i]) {
                ++moved;
                const int dx = x - 50, dy = y - 50;
                // 4 units across is a radius of 20 pixels, and 21 leaves one pixel for the rim:
                // (70, 56) gives 400 + 36 = 436 and is inside 441, (65, 65) gives 450 and is
                // outside.
                movedOutside += dx * dx + dy * dy > 21 * 21 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(moved, 50);
    EXPECT_EQ(movedOutside, 0);
}

}  // namespace
}  // namespace WeaponTests
