#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "tests/game/Scripts/Game/TobbleModule/Face/FaceFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"

namespace TobbleTests {
namespace {

// The face in a real window on a private X server, the camera close on the head.
class TobbleFaceWindowTest : public TobbleTestSupport::WindowFixture<FaceFixture> {
protected:
    // Where the pixels of one mouth colour lie: how many, and how much higher the middle third of
    // the mouth sits than its two ends (positive for a frown, negative for a smile).
    struct MouthPixels {
        int count = 0;
        double middleAboveEnds = 0.0;
    };
    MouthPixels Shoot(const std::string& name, const engine::Color& color) {
        engine::DecodedImage image;
        EXPECT_TRUE(TobbleTestSupport::ReadScreenshot("tobble_face_" + name, image));
        auto near = [](std::uint8_t value, float expected) {
            return std::abs(value - expected * 255.0f) <= 8.0f;
        };
        int minX = image.width, maxX = -1;
        std::vector<std::pair<int, int>> pixels;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const engine::Color32 pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
                if (near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b)) {
                    pixels.emplace_back(x, y);
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        MouthPixels result;
        result.count = static_cast<int>(pixels.size());
        if (pixels.empty()) {
            return result;
        }
        const double third = (maxX - minX + 1) / 3.0;
        double middle = 0.0, ends = 0.0;
        int middleCount = 0, endCount = 0;
        for (const auto& [x, y] : pixels) {
            if (x >= minX + third && x < maxX + 1 - third) {
                middle += y;
                ++middleCount;
            } else {
                ends += y;
                ++endCount;
            }
        }
        if (middleCount > 0 && endCount > 0) {
            result.middleAboveEnds = middle / middleCount - ends / endCount;
        }
        return result;
    }
};

// At rest the neutral mood's flat mouth shows; once the hit speeches of two quick hits have ended,
// the very sad mood's frown does.
TEST_F(TobbleFaceWindowTest, TheMoodsMouthAtRestAndTheVerySadMouthAfterTwoQuickHits) {
    auto* camera = TobbleTestSupport::AddMainCamera(0.2f * L);
    camera->GetTransform().SetPosition(engine::Vector3(0.0f, 1.85f * L, -10.0f));
    Face& face = SpawnFace();
    // The mouth colours of content/Resources/Sprites/Character: the neutral mouth and the drawn shapes.
    const engine::Color neutral(0.55f, 0.10f, 0.10f, 1.0f);
    const engine::Color drawn(0.45f, 0.08f, 0.10f, 1.0f);
    RunSeconds(3.0);
    ASSERT_EQ(face.CurrentStateType(), State::Silent);
    const MouthPixels rest = Shoot("rest", neutral);
    EXPECT_GT(rest.count, 20) << "no neutral mouth on screen";
    EXPECT_EQ(Shoot("rest_drawn", drawn).count, 0);

    const engine::Vector2 above = P(E::Head).Rigidbody()->Position() + engine::Vector2(0.0f, 1.0f) * L;
    face.PlayDamageReaction(DamageTypes::Default, above, &Data(E::Head), false);
    RunSeconds(0.1);
    face.PlayDamageReaction(DamageTypes::Default, above, &Data(E::Head), false);
    RunSeconds(1.0);
    ASSERT_EQ(face.CurrentStateType(), State::Silent);
    ASSERT_EQ(MoodOf().CurrentMood(), Mood::TobbleMoodVerySad);
    const MouthPixels sad = Shoot("very_sad", drawn);
    EXPECT_GT(sad.count, 40) << "no drawn mouth on screen";
    EXPECT_GT(sad.middleAboveEnds, 2.0) << "the mouth does not frown";
    EXPECT_EQ(Shoot("very_sad_neutral", neutral).count, 0);
}

}  // namespace
}  // namespace TobbleTests
