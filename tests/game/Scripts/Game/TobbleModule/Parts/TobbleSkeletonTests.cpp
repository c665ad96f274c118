/*
 * Pins down the helper's flag tables, the skeleton's part tree and lookups, and the left or right
 * side chosen for animations. The helper table tests need no character, while the skeleton tests
 * share a fixture that spawns one first. Walks and lookups are flattened to a string of part
 * names, so a comparison covers the order as well as the members. Tests that involve chance seed
 * engine::Random before each draw, and the direction tests depend on a side that TobbleHelper
 * keeps from one call to the next.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"
#include "tests/support/ExpectThrow.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::PartName;
using Game::TobbleModule::TobbleBodyPartsFlags;
using Game::TobbleModule::TobbleHelper;
using Game::TobbleModule::TobbleSkeleton;
using Node = Game::TobbleModule::Parts::TobblePartNode;

// Joins the names with single spaces in the order given; an empty list yields an empty string. The
// nodes and their parts must not be null.
std::string Names(const std::vector<Node*>& nodes) {
    std::string text;
    for (const Node* node : nodes) {
        text += (text.empty() ? "" : " ") + PartName(node->Part()->PartType());
    }
    return text;
}

// Same format for the lookups that return parts instead of tree nodes, so both kinds compare
// against the same sort of literal.
std::string Names(const std::vector<Game::TobbleModule::Parts::TobbleSkeletonPart*>& parts) {
    std::string text;
    for (const auto* part : parts) {
        text += (text.empty() ? "" : " ") + PartName(part->PartType());
    }
    return text;
}

TEST(TobbleHelperTest, PartFlagsFollowTheTableAndTheFaceValuesWithoutAFlagFail) {
    using E = Game::TobbleModule::TobbleBodyPartsEnum;
    // Here the flag is the bit numbered by the enum value: value 4 must give 1 << 4 = 16.
    for (int value = 0; value <= 11; ++value) {
        EXPECT_EQ(static_cast<int>(TobbleHelper::GetPartFlagByType(static_cast<E>(value))), 1 << value);
    }
    EXPECT_EQ(TobbleHelper::GetPartFlagByType(E::LeftEye), TobbleBodyPartsFlags::LeftEye);
    EXPECT_EQ(TobbleHelper::GetPartFlagByType(E::RightEye), TobbleBodyPartsFlags::RightEye);
    // 4096 is 1 << 12, the first bit above the twelve checked in the loop.
    EXPECT_EQ(static_cast<int>(TobbleHelper::GetPartFlagByType(E::Chin)), 4096);
    // 15 and 18 are left out of this run on purpose of the table: only the listed values must
    // throw, and the message has to contain the argument's name.
    for (int value : {13, 14, 16, 17, 19, 20, 21, 22}) {
        if (const auto error = TobbleTestSupport::Caught<engine::ArgumentOutOfRangeException>(
                [&] { TobbleHelper::GetPartFlagByType(static_cast<E>(value)); },
                ::testing::Message() << value << " must fail")) {
            EXPECT_NE(std::string(error->what()).find("type"), std::string::npos);
        }
    }
}

TEST(TobbleHelperTest, DamageFlagsGiveDefaultItsOwnBitAndFailFromNone) {
    // 8192 is 1 << 13, directly above the bits of values 1 to 12. Value 13 would shift to this
    // same bit, but it has to throw below instead of passing for Default.
    EXPECT_EQ(static_cast<int>(TobbleHelper::GetDamageTypeFlagByDamageTypeEnum(DamageTypes::Default)), 8192);
    for (int value = 1; value <= 12; ++value) {
        EXPECT_EQ(static_cast<int>(
                      TobbleHelper::GetDamageTypeFlagByDamageTypeEnum(static_cast<DamageTypes>(value))),
                  1 << value);
    }
    for (int value : {13, 14}) {
        if (const auto error = TobbleTestSupport::Caught<engine::ArgumentOutOfRangeException>(
                [&] { TobbleHelper::GetDamageTypeFlagByDamageTypeEnum(static_cast<DamageTypes>(value)); },
                ::testing::Message() << value << " must fail")) {
            EXPECT_NE(std::string(error->what()).find("damageTypes"), std::string::npos);
        }
    }
}

// The base set-up has to run before Spawn, and Skeleton() dereferences the character, so it is
// usable only after both.
class TobbleSkeletonTest : public TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        Spawn();
    }
    TobbleSkeleton& Skeleton() const { return *tobble->Skeleton(); }
};

TEST_F(TobbleSkeletonTest, TreeWalksBreadthFirstAndWalksFromOneNodeMayNest) {
    // Level by level: the Body, then its five direct children, then forearms and shins, then feet.
    // A depth-first walk would put LeftForearm right after LeftShoulder.
    const std::string whole =
        "Body Head LeftShoulder RightShoulder LeftThigh RightThigh LeftForearm RightForearm LeftShin "
        "RightShin "
        "LeftFoot RightFoot";
    EXPECT_EQ(Names(Skeleton().PartTree()->Enumerate()), whole);
    // A walk inside a walk from the same node leaves the outer one intact.
    std::vector<Node*> outer;
    for (Node* node : Skeleton().PartTree()->Enumerate()) {
        outer.push_back(node);
        EXPECT_EQ(Names(Skeleton().PartTree()->Enumerate()), whole);
    }
    EXPECT_EQ(Names(outer), whole);
    // A walk from an inner node stays within that node's own branch.
    EXPECT_EQ(Names(Skeleton().GetPartTreeByFlag(TobbleBodyPartsFlags::LeftThigh)->Enumerate()),
              "LeftThigh LeftShin LeftFoot");
    // Arms covers both sides, but the tree lookup returns a single node, the left shoulder, so the
    // right arm is not walked.
    EXPECT_EQ(Names(Skeleton().GetPartTreeByFlag(TobbleBodyPartsFlags::Arms)->Enumerate()),
              "LeftShoulder LeftForearm");
    EXPECT_EQ(Skeleton().GetPartTreeByFlag(TobbleBodyPartsFlags::Chin), nullptr);
    // Head does not lie below LeftShin, so indexing from there throws and names the part, whereas
    // the flag lookup above answers a miss with null.
    Node* shin = Skeleton().GetPartTreeByFlag(TobbleBodyPartsFlags::LeftShin);
    EXPECT_THROW_MESSAGE((*shin)[P(E::Head)], engine::Exception, "Не найдена нода с purchaseId: Head");
}

TEST_F(TobbleSkeletonTest, LookupsByTypeAndFlag) {
    EXPECT_EQ(Skeleton().GetPart(E::Mouth), nullptr);
    EXPECT_EQ(Skeleton().GetPart(E::LeftHand), nullptr);
    EXPECT_EQ(Skeleton().GetPart(E::Head)->PartType(), E::Head);
    // The flag lookup lists one whole leg after the other, unlike the breadth-first tree walk,
    // which alternates left and right.
    EXPECT_EQ(Names(Skeleton().GetPartsByFlags(TobbleBodyPartsFlags::Legs)),
              "LeftThigh LeftShin LeftFoot RightThigh RightShin RightFoot");
    EXPECT_EQ(Names(Skeleton().GetPartsByFlags(TobbleBodyPartsFlags::Face)), "Head");
    // With a flag that covers several parts, the single lookup settles on the left one.
    EXPECT_EQ(Skeleton().GetPartByFlag(TobbleBodyPartsFlags::Feet)->PartType(), E::LeftFoot);
    EXPECT_EQ(Skeleton().GetPartByFlag(TobbleBodyPartsFlags::None), nullptr);
    EXPECT_EQ(Skeleton().Parts().size(), 12u);
}

TEST_F(TobbleSkeletonTest, RandomPartSkipsCutParts) {
    for (auto* part : Skeleton().Parts()) {
        part->Cuted = part->PartType() != E::Head;
    }
    // Head is the one part left uncut, so every seed must land on it; once it is cut too, the
    // answer is null.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(Skeleton().GetRandomPart()->PartType(), E::Head);
    }
    P(E::Head).Cuted = true;
    EXPECT_EQ(Skeleton().GetRandomPart(), nullptr);
}

TEST_F(TobbleSkeletonTest, APartWithoutPhysicsConfigFailsTheConstruction) {
    // Only keys 0 and 1 have an entry. An empty value is enough for a part, a missing entry is
    // not, and the constructor names LeftShoulder as the part it fails on.
    Game::TobbleModule::Configs::CharacterPhysicsConfig config;
    config.PhysicsConfigs =
        engine::Json::parse(R"({"list": [{"key": 0, "value": {}}, {"key": 1, "value": {}}]})");
    EXPECT_THROW_MESSAGE(TobbleSkeleton partial(tobble.get(), config), engine::Exception,
                         "Not available TobblePartsConfig for: LeftShoulder");
}

// Away from the walls (no scene bounds here) the side is drawn once at random and kept; both sides
// come up over different seeds.
TEST_F(TobbleSkeletonTest, AnimationDirectionWithoutAWallIsARandomSideThatStays) {
    std::set<int> sides;
    for (int seed = 0; seed < 16; ++seed) {
        // Forgets the side kept from the previous seed; otherwise the first draw would answer for
        // all sixteen and the set would hold one side.
        TobbleHelper::ResetForTests();
        engine::Random::InitState(seed);
        const int side = TobbleHelper::GetAnimationDirection(*tobble);
        EXPECT_TRUE(side == -1 || side == 1);
        EXPECT_EQ(TobbleHelper::GetAnimationDirection(*tobble), side);
        sides.insert(side);
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

// Within the range of a wall (walls at -20 and 20, range 10) the answer turns away from the wall and
// the wall's side is stored; away from both walls the stored side is the answer.
TEST_F(TobbleSkeletonTest, AnimationDirectionNearAWallTurnsAwayFromItAndIsKept) {
    MakeSceneBounds(21.0f);
    ASSERT_FLOAT_EQ(Game::Environment::SceneBounds::RightX(), 20.0f);
    struct Case {
        float x;
        int direction;
    };
    // The order matters, because a case may rely on the side stored by an earlier one. At 15 the
    // right wall is 5 away: the answer is -1 and side 1 is stored, which 0 then returns. At -15
    // the left wall stores -1, returned at 0 and again at 9.5, which is 10.5 from the wall. At
    // 10.5 the distance is 9.5, so the right side is stored anew and the last 0 gives 1.
    const Case cases[] = {{15.0f, -1}, {0.0f, 1},   {-15.0f, 1}, {0.0f, -1},
                          {9.5f, -1},  {10.5f, -1}, {0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        tobble->Warp({c.x, 2.0f});
        RunFrame();
        EXPECT_EQ(TobbleHelper::GetAnimationDirection(*tobble), c.direction);
    }
}

}  // namespace
}  // namespace TobbleTests
