/*
 * Checks the small maths, parsing, bit, transform, sprite and chance helpers. Most tests are
 * tables of worked inputs, and the limits matter most: ties, wrapped indices, leftovers and text
 * that can't be parsed. Those that need objects build a small scene through the SceneUtilsTest
 * fixture, while the rest call static helpers directly. The last group rolls Luck many times and
 * checks that it neither disturbs nor follows the global random sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Utils/Common/Extensions/BitsExtensions.h"
#include "game/Scripts/Utils/Common/Extensions/LayerMaskExtensions.h"
#include "game/Scripts/Utils/Common/Extensions/SpriteExtensions.h"
#include "game/Scripts/Utils/Common/Extensions/TransformExtensions.h"
#include "game/Scripts/Utils/Common/Extensions/VectorExtensions.h"
#include "game/Scripts/Utils/Common/Utils/BitMask32.h"
#include "game/Scripts/Utils/Common/Utils/ParseUtils.h"
#include "game/Scripts/Utils/Common/Utils/RndUtils.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Tarrowen::GameUtils::Misc::BitMask32;
using Tarrowen::GameUtils::Misc::BitsExtensions;
using Tarrowen::GameUtils::Misc::TransformExtensions;
using Tarrowen::GameUtils::Misc::VectorExtensions;

TEST(ClampEulerAngleTest, KeepsAnglesInTheArcAndSendsOthersToTheNearerEnd) {
    struct Case {
        float min, max, angle, expected;
    };
    const Case cases[] = {
        {300, 60, 200, 300},  {300, 60, 100, 60},  {300, 60, 30, 30},    {300, 60, 180, 300},
        {30, 90, 120, 90},    {30, 90, 300, 30},   {30, 90, 10, 30},     {30, 90, 240, 30},
        {200, 340, 350, 340}, {200, 340, 60, 340}, {200, 340, 150, 200}, {200, 340, 250, 250},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TransformExtensions::ClampEulerAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST(VectorHelpersTest, ConesLayersAndProjections) {
    // The point lies on the apex, so it has no direction to measure. It counts as outside a 90
    // degree cone but inside one of 180.
    EXPECT_FALSE(VectorExtensions::InCone(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(0, 0, 1), 90.0f));
    EXPECT_TRUE(VectorExtensions::InCone(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(0, 0, 1), 180.0f));
    EXPECT_TRUE(VectorExtensions::InCone(Vector3(0, 0, 5), Vector3(0, 0, 0), Vector3(0, 0, 1), 10.0f));
    // The distance is exactly 5 (a 3-4-5 triangle), so a point on the surface counts as inside.
    EXPECT_TRUE(VectorExtensions::InSphere(Vector3(3, 4, 0), Vector3(0, 0, 0), 5.0f));
    // The two helpers measure from different axes: Yaw gives 90 for +z, while FromYawPitch(90, 0)
    // points along +x. The result of one can't be passed to the other to get the same direction
    // back.
    EXPECT_NEAR(VectorExtensions::Yaw(Vector3(0, 0, 1)), 90.0f, 1e-4f);
    const Vector3 forward = VectorExtensions::FromYawPitch(90.0f, 0.0f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
    // Equal points give the zero vector, not the NaN that dividing by a zero length would produce.
    EXPECT_EQ(VectorExtensions::DirTo(Vector3(1, 1, 1), Vector3(1, 1, 1)), Vector3::Zero());

    const auto [ray, distance] = VectorExtensions::DistRayTo(Vector3(0, 0, 0), Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(distance, 2.0f);
    // The ray runs up the y axis from the origin, so (5, 3, 0) projects to height 3. That is
    // beyond the measured distance of 2: the ray is not cut off at its target.
    EXPECT_FLOAT_EQ(Tarrowen::GameUtils::Misc::RayExtensions::ProjectionDist(ray, Vector3(5, 3, 0)), 3.0f);
    EXPECT_EQ(Tarrowen::GameUtils::Misc::RayExtensions::ProjectionPoint(ray, Vector3(5, 3, 0)),
              Vector3(0, 3, 0));

    using Utils::Common::Extensions::LayerMaskExtensions;
    // The first argument is a mask and the second a layer index, which wraps at 32: 33 becomes bit
    // 1, which 0b10 has, and 32 becomes bit 0, which it lacks.
    EXPECT_TRUE(LayerMaskExtensions::Compare(0b10, 33));
    EXPECT_FALSE(LayerMaskExtensions::Compare(0b10, 32));
    // Bit 31 is the sign bit of the mask, so a negative mask must still match its layer.
    EXPECT_TRUE(LayerMaskExtensions::Compare(static_cast<std::int32_t>(0x80000000u), 31));
}

TEST(BitsTest, BitIndexWrapsAndBytesKeepTheirLowBits) {
    // Bit 9 lies above a byte, so the stored value stays 15. Bit 4 fits and adds 16, giving 31.
    EXPECT_EQ(BitsExtensions::SetBit(static_cast<std::uint8_t>(15), 9, true), 15);
    EXPECT_EQ(BitsExtensions::SetBit(static_cast<std::uint8_t>(15), 4, true), 31);
    // A byte's index does not wrap at 8: bit 8 reads as clear even though all eight bits are set.
    EXPECT_FALSE(BitsExtensions::GetBit(static_cast<std::uint8_t>(0xFF), 8));
    // Index 33 wraps to 1, which gives 2. In the same way, 35 in the mask below wraps to 3, and
    // its data becomes 8.
    EXPECT_EQ(BitsExtensions::SetBit(0u, 33, true), 2u);
    EXPECT_EQ(BitsExtensions::SetBit(-1, 31, false), 0x7FFFFFFF);
    BitMask32 mask(0);
    mask.Set(35, true);
    EXPECT_TRUE(mask[3]);
    EXPECT_EQ(mask.data, 8u);
}

TEST(ParseUtilsTest, NumbersReadAndWriteInTheInvariantCulture) {
    // At most three decimals are written, rounded, with no trailing zeros: 1234.5678 becomes
    // "1234.568" and 2.0 becomes "2".
    EXPECT_EQ(ParseUtils::ToStringInvariant(1.5f), "1.5");
    EXPECT_EQ(ParseUtils::ToStringInvariant(2.0f), "2");
    EXPECT_EQ(ParseUtils::ToStringInvariant(0.12345f), "0.123");
    EXPECT_EQ(ParseUtils::ToStringInvariant(1234.5678f), "1234.568");
    // Spaces around the number and an exponent are accepted. A decimal comma or empty text is not,
    // and returns the second argument.
    EXPECT_FLOAT_EQ(ParseUtils::ToFloat("  -1.5e2 ", 7.0f), -150.0f);
    EXPECT_FLOAT_EQ(ParseUtils::ToFloat("1,5", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(ParseUtils::ToFloat("", 7.0f), 7.0f);
    // Fractions are cut toward zero, so -3.99 gives -3 and not -4.
    EXPECT_EQ(ParseUtils::ToInt("3.99", 0), 3);
    EXPECT_EQ(ParseUtils::ToInt("-3.99", 0), -3);
    EXPECT_EQ(ParseUtils::ToInt("16777217", 0), 16777217);  // exact beyond a float's 24 bits
    EXPECT_EQ(ParseUtils::ToInt("2147483647", 0), 2147483647);
    // A number too large for an int returns the default, just as text that is no number does.
    EXPECT_EQ(ParseUtils::ToInt("9e99", 5), 5);
    EXPECT_EQ(ParseUtils::ToInt("x", 5), 5);
    // The empty piece between the two separators is skipped, while "x" stays in the list as 0.
    // Positions in the result may therefore differ from positions in the text.
    EXPECT_EQ(ParseUtils::StringToFloatList("1;;2;x", {";"}), (std::vector<float>{1, 2, 0}));
    EXPECT_EQ(ParseUtils::FloatArrayToString(", ", {1.0f, 0.5f}), "1, 0.5");
    // "\r\n", "\r" and "\n" each end one line, and a break at the very end does not add an empty
    // line.
    EXPECT_EQ(ParseUtils::ReadAllLines("a\r\nb\rc\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(ParseUtils::ReadAllLines("").empty());
}

TEST(ParseUtilsTest, FloatStreamsGroupInThreesWithPaddedLeftovers) {
    // Each full group of three makes one vector, and 7 is left over, padded with zeros.
    const auto seven = ParseUtils::Vec3FromStream({1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(seven.size(), 3u);
    EXPECT_EQ(seven[2], Vector3(7, 0, 0));
    // Two leftovers make two vectors, not one: (7, 0, 0) and then (7, 8, 0). Eight numbers
    // therefore give four vectors.
    const auto eight = ParseUtils::Vec3FromStream({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(eight.size(), 4u);
    EXPECT_EQ(eight[2], Vector3(7, 0, 0));
    EXPECT_EQ(eight[3], Vector3(7, 8, 0));
    EXPECT_EQ(ParseUtils::Vec4FromArray({1, 2}), engine::Vector4(1, 2, 0, 0));
}

class SceneUtilsTest : public engine::testing::SceneFixture {};

TEST_F(SceneUtilsTest, TransformTextRoundTrips) {
    engine::GameObject* object = Create("Item");
    object->GetTransform().SetPosition(Vector3(1.0f, 2.5f, 0.0f));
    object->GetTransform().SetLocalScale(Vector3(2.0f, 3.0f, 4.0f));
    // The order is position, Euler angles, then one scale number. Only the x scale of 2 is
    // written, so the 3 and 4 are lost, and reading the text back sets the same scale on all three
    // axes.
    EXPECT_EQ(ParseUtils::GetTransformString(&object->GetTransform()), "<1,2.5,0,0,0,0,2>");
    EXPECT_EQ(ParseUtils::GetTransformString(nullptr), "<null>");

    engine::GameObject* other = Create("Other");
    ParseUtils::FillFromString(&other->GetTransform(), "<4,5,6,0,0,90,3>");
    EXPECT_EQ(other->GetTransform().Position(), Vector3(4, 5, 6));
    EXPECT_NEAR(other->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(other->GetTransform().LocalScale(), Vector3(3, 3, 3));
    // Six numbers are one too few for the format. The call throws before it changes the transform,
    // as the position check after it shows.
    EXPECT_THROW(ParseUtils::FillFromString(&other->GetTransform(), "<1,2,3,4,5,6>"),
                 engine::ArgumentOutOfRangeException);
    EXPECT_EQ(other->GetTransform().Position(), Vector3(4, 5, 6));
}

TEST_F(SceneUtilsTest, HierarchySearchesAndPaths) {
    // The tree is a with children b, second and c; b holds another c and an inactive x, and second
    // holds a third c. The three objects named "c" let the searches below show which one they
    // prefer.
    engine::GameObject* a = Create("a");
    engine::GameObject* b = Create("b", &a->GetTransform());
    engine::GameObject* c = Create("c", &b->GetTransform());
    engine::GameObject* second = Create("second", &a->GetTransform());
    engine::GameObject* deepC = Create("c", &second->GetTransform());
    engine::GameObject* directC = Create("c", &a->GetTransform());
    Create("x", &b->GetTransform())->SetActive(false);

    // The root is left out of a relative path. Without a root the path starts at the topmost
    // parent, and an object relative to itself gives its own name.
    EXPECT_EQ(TransformExtensions::PathTo(&c->GetTransform(), &a->GetTransform()), "b/c");
    EXPECT_EQ(TransformExtensions::PathTo(&c->GetTransform()), "a/b/c");
    EXPECT_EQ(TransformExtensions::PathTo(&a->GetTransform(), &a->GetTransform()), "a");

    // The direct child wins although b, whose own child is also named "c", was added before it.
    EXPECT_EQ(TransformExtensions::FindInHierarchy(&a->GetTransform(), "c"), &directC->GetTransform());
    EXPECT_EQ(TransformExtensions::FindInHierarchy(&b->GetTransform(), "c"), &c->GetTransform());
    EXPECT_EQ(TransformExtensions::FindInHierarchy(&a->GetTransform(), "nothing"), nullptr);
    EXPECT_EQ(TransformExtensions::FindWithSubPath(&a->GetTransform(), "second/c"), &deepC->GetTransform());
    // x is inactive, so the path search must not skip inactive objects.
    EXPECT_EQ(TransformExtensions::FindWithSubPath(&a->GetTransform(), "b/x"), b->GetTransform().GetChild(1));

    // The filter keeps c and drops the inactive x. The queue below has no filter and holds the
    // three direct children of a, without grandchildren.
    auto active = [](engine::Transform* t) { return t->GetGameObject().ActiveSelf(); };
    EXPECT_EQ(TransformExtensions::ChildrenToList(&b->GetTransform(), active).size(), 1u);
    EXPECT_EQ(TransformExtensions::ChildrenToQueue(&a->GetTransform()).size(), 3u);
    EXPECT_TRUE(TransformExtensions::ChildrenToList(nullptr).empty());

    c->GetTransform().SetLocalEulerAngles(Vector3(10.0f, 20.0f, 100.0f));
    // 100 is outside the arc from 300 through 0 to 60 and nearest to 60. The call also resets x,
    // from 10 to 0, so it suits only objects that turn about z alone.
    TransformExtensions::ClampZLocalEulerAngle(c->GetTransform(), 300.0f, 60.0f);
    EXPECT_NEAR(c->GetTransform().LocalEulerAngles().z, 60.0f, 1e-3f);
    EXPECT_NEAR(c->GetTransform().LocalEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(SceneUtilsTest, SnapToEdgeMovesARectangleBackIntoItsContainer) {
    engine::GameObject* container = Create("Container");
    auto* outer = container->AddComponent<engine::RectTransform>();
    outer->SetSizeDelta(Vector2(100.0f, 100.0f));
    engine::GameObject* card = Create("Card", &container->GetTransform());
    auto* inner = card->AddComponent<engine::RectTransform>();
    inner->SetSizeDelta(Vector2(20.0f, 20.0f));
    card->GetTransform().SetPosition(Vector3(-50.0f, 0.0f, 0.0f));  // 10 out on the left
    // The container's left edge is at -50, and a card 20 wide centred there reaches -60. Moving it
    // by 10 gives -40. The new position is the return value.
    EXPECT_EQ(TransformExtensions::SnapToEdge(*inner, *outer), Vector3(-40.0f, 0.0f, 0.0f));

    inner->SetSizeDelta(Vector2(120.0f, 20.0f));  // 10 out on both sides
    card->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    // A card 120 wide spans -60 to 60 and can't fit, so it stays centred and is not pushed to one
    // side.
    EXPECT_EQ(TransformExtensions::SnapToEdge(*inner, *outer), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(SceneUtilsTest, OffScreenTestLooksAtTheTopRightCornerOnly) {
    auto* camera = Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(1.0f);
    camera->GetTransform().SetPosition(Vector3(100.0f, 0.0f, -10.0f));  // its position is not looked at
    auto* card = Create("Card")->AddComponent<engine::RectTransform>();
    card->SetSizeDelta(Vector2(2.0f, 2.0f));
    // The view spans -5 to 5, and the card's right edge is at x + 1. At 3.9 that is 4.9, inside;
    // at 4.0 it is 5, and touching the edge counts as outside. At -6 it is -5, outside, but at
    // -5.5 it is -4.5, so a card mostly off the left still counts as inside.
    const std::pair<float, bool> cases[] = {
        {0.0f, false}, {3.9f, false}, {4.0f, true}, {-6.0f, true}, {-5.5f, false}};
    for (const auto& [x, outside] : cases) {
        card->GetTransform().SetPosition(Vector3(x, 0.0f, 0.0f));
        EXPECT_EQ(TransformExtensions::CheckOutsideOfScreen(*card, *camera), outside) << x;
    }
}

TEST_F(SceneUtilsTest, OpaquePointsAreReadBottomUpLastFirst) {
    auto texture = engine::Texture2D::Create(3, 2);
    texture->SetPixel32(1, 0, engine::Color32(255, 0, 0, 255));
    // An alpha of 1 out of 255 is already enough for a pixel to count as opaque.
    texture->SetPixel32(2, 1, engine::Color32(0, 0, 0, 1));
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 3, 2), Vector2(0.0f, 0.0f), 1.0f);
    const auto points = SpriteExtensions::GetOpaquePoints(*sprite);
    ASSERT_EQ(points.size(), 2u);
    // The upper row comes first because the scan result is in reverse order; callers must not
    // expect (1, 0) at the front.
    EXPECT_EQ(points[0], Vector2(2, 1));
    EXPECT_EQ(points[1], Vector2(1, 0));
    // With one candidate point the random choice is certain. The point is multiplied by the scale
    // per axis, so (2, 1) with (2, 3) gives (4, 3).
    const Vector2 local =
        SpriteExtensions::GetRandomLocalPosition(*sprite, {Vector2(2, 1)}, Vector2(2.0f, 3.0f));
    EXPECT_EQ(local, Vector2(4.0f, 3.0f));
    EXPECT_THROW(SpriteExtensions::GetRandomLocalPosition(*sprite, {}, Vector2(1, 1)),
                 engine::ArgumentOutOfRangeException);
}

}  // namespace

namespace {

// The results depend on the try number modulo the limit. With a limit of 5, remainder 0 fails (0,
// 5, 10) and remainder 4 succeeds (4, 9, 14); a negative try fails too. Repeating this for 50
// rounds exposes a result that is only likely, not certain.
TEST(RndUtilsLuckTest, ChanceGrowsWithEachTryUntilTheGuaranteedOne) {
    using Utils::Common::Utils::RndUtils;
    for (int round = 0; round < 50; ++round) {
        for (std::int64_t never : {0, 5, 10, -3}) {
            EXPECT_FALSE(RndUtils::Luck(never, 5)) << never;
        }
        for (std::int64_t always : {4, 9, 14}) {
            EXPECT_TRUE(RndUtils::Luck(always, 5)) << always;
        }
        // With a limit of 1 each try is the guaranteed one, whatever its number. A limit of 0
        // throws.
        EXPECT_TRUE(RndUtils::Luck(round, 1));
    }
    EXPECT_THROW(RndUtils::Luck(1, 0), engine::ArgumentOutOfRangeException);
}

TEST(RndUtilsLuckTest, RollsOnItsOwnGeneratorApartFromTheGlobalOne) {
    using Utils::Common::Utils::RndUtils;
    // Luck rolls between global picks leave the global sequence as it was...
    const auto globalPicks = [](bool withLuck) {
        // Both runs start from the same seed, so if Luck drew from the global generator, the picks
        // after the first roll would shift and the lists would differ.
        engine::Random::InitState(1234);
        std::vector<int> picks;
        for (int i = 0; i < 16; ++i) {
            if (withLuck) {
                RndUtils::Luck(3, 7);
            }
            picks.push_back(engine::Random::Range(0, 1'000'000));
        }
        return picks;
    };
    EXPECT_EQ(globalPicks(true), globalPicks(false));
    // ...and reseeding the global generator (a seeded shuffle) does not replay the rolls: each roll
    // here is an even chance, so 64 equal rolls twice over would be a 2^-64 accident.
    const auto rolls = [] {
        engine::Random::InitState(99);
        std::vector<bool> results;
        for (int i = 0; i < 64; ++i) {
            results.push_back(RndUtils::Luck(50, 101));
        }
        return results;
    };
    EXPECT_NE(rolls(), rolls());
}

}  // namespace
