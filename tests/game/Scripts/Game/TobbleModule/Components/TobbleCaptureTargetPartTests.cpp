/*
 * Checks that a capture target bound to a character finds the skeleton part whose object it sits
 * on, and finds none on an unrelated object.
 */
#include <gtest/gtest.h>

#include "game/Scripts/Game/TobbleModule/Components/TobbleCaptureTargetPart.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::Components::TobbleCaptureTargetPart;

using TobbleCaptureTargetPartTest = TobbleFixture;

TEST_F(TobbleCaptureTargetPartTest, ATargetOnAPartsObjectFindsThatPartAndNoneElsewhere) {
    Spawn({0.0f, 0.0f});
    auto* head = Data(E::Head).GetGameObject().AddComponent<TobbleCaptureTargetPart>();
    auto* stray = Create("Stray")->AddComponent<TobbleCaptureTargetPart>();
    head->Bind(tobble.get());
    stray->Bind(tobble.get());
    ASSERT_NE(head->Part(), nullptr);
    EXPECT_EQ(head->Part(), tobble->Skeleton()->GetPart(E::Head));
    EXPECT_EQ(stray->Part(), nullptr);
    // Binding to null must also clear the part found by the earlier Bind, or the target would keep
    // pointing into the old character.
    head->Bind(nullptr);
    EXPECT_EQ(head->Part(), nullptr) << "no character, no part";
}

}  // namespace
}  // namespace TobbleTests
