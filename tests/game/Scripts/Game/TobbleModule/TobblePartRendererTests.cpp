/*
 * Checks how ActivatePartRenderer shows and hides a part of the current character together with
 * the mark groups it is given. The call names a part but no character, so the tests steer it
 * through the shared characters object, by its isKilled flag and its current pointer. For the
 * head, the face is checked too: one root through its active flag, the other through the enabled
 * flags of its sprites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFace.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleDamageMarks.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAnimationUtils.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleCurrentCharacterFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::MarkGroupType;
using Game::TobbleModule::TobbleAnimationUtils;

class TobblePartRendererTest : public TobbleCurrentCharacterFixture {
protected:
    engine::GameObject& Group(E part, MarkGroupType group) {
        return P(part).DamageMarks().RootGroups.at(group)->GetGameObject();
    }
    // The two face roots are told apart by position alone: index 0 is the rig that is switched as
    // an object, index 1 holds the sprites that are switched one by one. Reordering
    // additionalRoots in the template would swap them here.
    engine::GameObject& FaceRig() { return Data(E::Head).additionalRoots[0]->GetGameObject(); }
    std::vector<engine::SpriteRenderer*> FaceSprites() {
        return Data(E::Head)
            .additionalRoots[1]
            ->GetGameObject()
            .GetComponentsInChildren<engine::SpriteRenderer>(true);
    }
    bool AllFaceSprites(bool enabled) {
        std::vector<engine::SpriteRenderer*> sprites = FaceSprites();
        // An empty list counts as a failure, so a root without sprites cannot satisfy either
        // expectation. A mixture of enabled and disabled sprites fails for true and for false
        // alike.
        bool all = !sprites.empty();
        for (engine::SpriteRenderer* sprite : sprites) {
            all = all && sprite->Enabled() == enabled;
        }
        return all;
    }
};

TEST_F(TobblePartRendererTest, HidesAndShowsAPartWithOnlyTheListedMarkGroups) {
    SpawnCurrent();
    // SurfaceMarks is left out on purpose: it must stay active while the two listed groups are
    // switched off.
    const std::vector<MarkGroupType> groups{MarkGroupType::SimpleDamageMarks, MarkGroupType::BloodSpotMarks};
    for (E part : {E::LeftFoot, E::Body}) {
        SCOPED_TRACE(static_cast<int>(part));
        TobbleAnimationUtils::ActivatePartRenderer(part, groups, false);
        EXPECT_FALSE(Data(part).partSpriteRenderer->Enabled());
        EXPECT_FALSE(Group(part, MarkGroupType::SimpleDamageMarks).ActiveSelf());
        EXPECT_FALSE(Group(part, MarkGroupType::BloodSpotMarks).ActiveSelf());
        EXPECT_TRUE(Group(part, MarkGroupType::SurfaceMarks).ActiveSelf());

        // Showing the part again lists just one group, so BloodSpotMarks keeps the inactive state
        // from the call before. Showing a part does not bring back groups that are not named.
        TobbleAnimationUtils::ActivatePartRenderer(part, {MarkGroupType::SimpleDamageMarks}, true);
        EXPECT_TRUE(Data(part).partSpriteRenderer->Enabled());
        EXPECT_TRUE(Group(part, MarkGroupType::SimpleDamageMarks).ActiveSelf());
        EXPECT_FALSE(Group(part, MarkGroupType::BloodSpotMarks).ActiveSelf());
    }
    // Neither pass of the loop touched the right foot, so its sprite must still be on.
    EXPECT_TRUE(Data(E::RightFoot).partSpriteRenderer->Enabled());
}

TEST_F(TobblePartRendererTest, TheHeadSwitchesTheFaceRigAndEverySpriteOfTheSpriteFace) {
    SpawnCurrent();
    // The group list is empty, which shows that the face follows the head's visibility and not the
    // listed groups.
    TobbleAnimationUtils::ActivatePartRenderer(E::Head, {}, false);
    EXPECT_FALSE(FaceRig().ActiveSelf());
    EXPECT_TRUE(AllFaceSprites(false));
    TobbleAnimationUtils::ActivatePartRenderer(E::Head, {}, true);
    EXPECT_TRUE(FaceRig().ActiveSelf());
    EXPECT_TRUE(AllFaceSprites(true));
}

TEST_F(TobblePartRendererTest, NothingChangesForAKilledCharacterOrWithoutOne) {
    SpawnCurrent();
    characters->isKilled = true;
    TobbleAnimationUtils::ActivatePartRenderer(E::LeftFoot, {MarkGroupType::SimpleDamageMarks}, false);
    EXPECT_TRUE(Data(E::LeftFoot).partSpriteRenderer->Enabled());
    EXPECT_TRUE(Group(E::LeftFoot, MarkGroupType::SimpleDamageMarks).ActiveSelf());

    // The killed flag is cleared first, so that the missing current character is the one reason
    // left to refuse the call.
    characters->isKilled = false;
    characters->current = nullptr;
    // Asking for the opposite of the present state makes sure that an accepted call would be
    // noticed, whichever state the rig is in.
    const bool rigBefore = FaceRig().ActiveSelf();
    TobbleAnimationUtils::ActivatePartRenderer(E::Head, {MarkGroupType::SimpleDamageMarks}, !rigBefore);
    EXPECT_EQ(FaceRig().ActiveSelf(), rigBefore);
    EXPECT_TRUE(AllFaceSprites(true));
    EXPECT_TRUE(Group(E::Head, MarkGroupType::SimpleDamageMarks).ActiveSelf());
}

}  // namespace
}  // namespace TobbleTests
