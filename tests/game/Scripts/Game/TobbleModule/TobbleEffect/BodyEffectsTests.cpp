/*
 * Follows body effects from request to removal on a spawned character: the short shock burst, the
 * held shock with its smoke, fires and aftershocks, and the skinning of single parts. Each effect
 * is asked for through the character, shows one mark per part it affects, and is judged by those
 * marks, by its showing flag and by the count of fires lit. Timed tests note the clock at the
 * request and sample between the expected switches, so a frame more or less does not change the
 * outcome. Destroyed objects are checked a frame later, through handles taken while they were
 * alive.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LayerMask.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockContinuousEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodyElectroshockEffectMark.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffectMark.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleEffect/BodyEffectFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::TobbleEffect::TobbleBodyElectroshockContinuousEffect;
using Game::TobbleModule::TobbleEffect::TobbleBodyElectroshockEffectMark;
using Game::TobbleModule::TobbleEffect::TobbleBodySkinningEffect;
using Game::TobbleModule::TobbleEffect::TobbleBodySkinningEffectMark;

class BodyEffectsTest : public BodyEffectFixture {
protected:
    // The spawned character is made the current one in the service, then two frames let it settle
    // before an effect is requested.
    void SetUp() override {
        BodyEffectFixture::SetUp();
        SpawnCurrent();
        RunFrames(2);
    }
};

// The root makes the effect of the configured class once, refuses it while it shows, and a forced
// restart drops the old one (its marks go) and shows a new one.
TEST_F(BodyEffectsTest, TheRootCreatesRefusesAndRestartsEffects) {
    Effect* burst = Get(Type::Electroshock, true, false);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->IsShowing());
    ASSERT_EQ(burst->BodyMarks().size(), 12u);
    const auto& parts = tobble->Skeleton()->Parts();
    // The marks come in the order of the skeleton's parts and hang under the matching part, so
    // they move with the body. The other tests rely on this order when they pick a mark by index.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(burst->BodyMarks()[i]->BodyPart(), parts[i]->PartType()) << i;
        EXPECT_EQ(burst->BodyMarks()[i]->GetTransform().Parent(),
                  &parts[i]->PartDataComponent()->GetTransform());
    }
    // A refusal returns false and leaves the output pointer null, so a caller cannot mistake the
    // running effect for a new one.
    Effect* refused = nullptr;
    EXPECT_FALSE(tobble->TryGetBodyEffect(Type::Electroshock, refused, true, false));
    EXPECT_EQ(refused, nullptr);

    // This is a handle to the mark, which reads as null once its object is gone. The frame after
    // the restart is needed because destruction takes effect at the end of a frame.
    auto first = burst->BodyMarks()[0];
    Effect* restarted = Get(Type::Electroshock, true, true);
    ASSERT_NE(restarted, nullptr);
    // Only the address of the old effect is compared here. It was dropped by the forced restart
    // and must not be dereferenced any more.
    EXPECT_NE(restarted, burst);
    EXPECT_TRUE(restarted->IsShowing());
    RunFrame();
    EXPECT_EQ(first.Get(), nullptr);

    // Requests with play false create the effect without starting it, which is enough to see which
    // class is configured for a type. ElectroshockMarsRover is served by the same class as the
    // held shock.
    EXPECT_NE(dynamic_cast<TobbleBodySkinningEffect*>(Get(Type::Skinning, false, false)), nullptr);
    EXPECT_NE(
        dynamic_cast<TobbleBodyElectroshockContinuousEffect*>(Get(Type::ElectroshockMarsRover, false, false)),
        nullptr);
}

// Two shocks of 0.6 s with 0.6 s of dark bones between them; dropped by itself at 2.4 s, after which
// the next request shows the same object again.
TEST_F(BodyEffectsTest, ABurstShocksTwiceAndDropsItselfAt2Point4Seconds) {
    const double start = Now();
    Effect* burst = Get(Type::Electroshock, true, false);
    ASSERT_NE(burst, nullptr);
    // The character is in the forced state as soon as the request returns, before a frame has run.
    EXPECT_EQ(tobble->TobbleFsm()->SelectedNode(), Game::TobbleModule::FSM::TobbleStates::ForcedTimeline);
    // Each row lies in the middle of a phase: lit until 0.6, dark until 1.2, lit until 1.8, dark
    // until 2.4, then dropped. In the dark phases no mark is active, yet the effect still counts
    // as showing.
    const struct {
        double at;
        int active;
        bool showing;
    } expected[] = {{0.3, 12, true}, {0.9, 0, true}, {1.5, 12, true}, {2.1, 0, true}, {2.5, 0, false}};
    for (const auto& row : expected) {
        RunTo(start, row.at);
        EXPECT_EQ(ActiveMarks(*burst), row.active) << row.at;
        EXPECT_EQ(burst->IsShowing(), row.showing) << row.at;
    }
    EXPECT_TRUE(burst->BodyMarks().empty());
    // Ending by itself empties the list of marks but keeps the effect object, so the pointer stays
    // valid and is returned again. A forced restart gives a new object instead.
    EXPECT_EQ(Get(Type::Electroshock, true, false), burst);
    EXPECT_TRUE(burst->IsShowing());
    EXPECT_EQ(burst->BodyMarks().size(), 12u);
}

// The bones are lit for one frame, then blink every 0.1 s.
TEST_F(BodyEffectsTest, BonesBlinkEveryTenthOfASecond) {
    Effect* burst = Get(Type::Electroshock, true, false);
    ASSERT_NE(burst, nullptr);
    auto* mark = dynamic_cast<TobbleBodyElectroshockEffectMark*>(burst->BodyMarks()[2].Get());
    ASSERT_NE(mark, nullptr);
    engine::GameObject& bone = *mark->boneSpriteObjects[0];
    EXPECT_TRUE(bone.ActiveSelf());
    // The bone is already lit when the request returns, while the shock visuals come on only in
    // the frames that follow.
    EXPECT_FALSE(mark->electroshockVFXObject->ActiveSelf());
    RunFrame();
    RunFrame();
    EXPECT_TRUE(mark->electroshockVFXObject->ActiveSelf());
    EXPECT_FALSE(bone.ActiveSelf());
    // The clock starts after the bone has gone dark for the first time, so the samples at 0.11 and
    // 0.21 fall just after the switches at 0.1 and 0.2.
    const double start = Now();
    RunTo(start, 0.11);
    EXPECT_TRUE(bone.ActiveSelf());
    RunTo(start, 0.21);
    EXPECT_FALSE(bone.ActiveSelf());
}

// The held shock: smoke after 1.5 s, fires on Body and Head at 2 s and every 3 s after; two
// aftershocks of 0.3 s after 0.4 s of calm each, then dropped.
TEST_F(BodyEffectsTest, TheHeldShockSmokesLightsFiresAndEndsWithAftershocks) {
    // The template has to be registered before the shock reaches its first fire at 2 s, otherwise
    // the counter would stay at 0.
    RegisterFire();
    const double start = Now();
    auto* shock =
        dynamic_cast<TobbleBodyElectroshockContinuousEffect*>(Get(Type::ElectroshockContinuous, true, true));
    ASSERT_NE(shock, nullptr);
    auto* body = dynamic_cast<TobbleBodyElectroshockEffectMark*>(shock->BodyMarks()[0].Get());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(ActiveMarks(*shock), 12);
    RunTo(start, 1.4);
    EXPECT_FALSE(body->smokeEffectObject->ActiveSelf());
    RunTo(start, 1.6);
    EXPECT_TRUE(body->smokeEffectObject->ActiveSelf());
    RunTo(start, 1.9);
    EXPECT_EQ(StandInFire::spread, 0);
    RunTo(start, 2.1);
    // One fire each for Body and Head makes 2. The next pair is due at 2 + 3 = 5 s, so the count
    // holds at 4.9 and is 4 at 5.1.
    EXPECT_EQ(StandInFire::spread, 2);
    RunTo(start, 4.9);
    EXPECT_EQ(StandInFire::spread, 2);
    RunTo(start, 5.1);
    EXPECT_EQ(StandInFire::spread, 4);

    const double after = Now();
    // The marks and the smoke go off inside this call, and the times below count from it. Calm
    // lasts until 0.4, the first shock until 0.7, calm until 1.1 and the second shock until 1.4,
    // when the effect is dropped.
    shock->StartAftershock(2);
    EXPECT_EQ(ActiveMarks(*shock), 0);
    EXPECT_FALSE(body->smokeEffectObject->ActiveSelf());
    const struct {
        double at;
        int active;
    } expected[] = {{0.35, 0}, {0.45, 12}, {0.65, 12}, {0.75, 0}, {1.05, 0}, {1.15, 12}, {1.35, 12}};
    for (const auto& row : expected) {
        RunTo(after, row.at);
        EXPECT_EQ(ActiveMarks(*shock), row.active) << row.at;
    }
    RunTo(after, 1.45);
    EXPECT_FALSE(shock->IsShowing());
    EXPECT_TRUE(shock->BodyMarks().empty());
    // Fires would have been due at 8, 11 and 14 s from the start, all within this wait. The count
    // staying at 4 shows that the fire sequence ended with the effect.
    RunTo(after, 9.0);
    EXPECT_EQ(StandInFire::spread, 4);
}

// A restart while the aftershock runs drops the old effect first: its sequences stop.
TEST_F(BodyEffectsTest, ARestartDuringTheAftershockCancelsIt) {
    RegisterFire();
    auto* old =
        dynamic_cast<TobbleBodyElectroshockContinuousEffect*>(Get(Type::ElectroshockContinuous, true, true));
    ASSERT_NE(old, nullptr);
    auto oldMark = old->BodyMarks()[0];
    old->StartAftershock(2);
    // These frames put the old effect inside its aftershock when the forced request arrives.
    RunFrames(20);
    Effect* fresh = Get(Type::ElectroshockContinuous, true, true);
    ASSERT_NE(fresh, nullptr);
    RunFrame();
    EXPECT_EQ(oldMark.Get(), nullptr);
    const double start = Now();
    // All 12 marks are still lit just before the first fire, so the old aftershock no longer
    // switches anything. Two fires at 2.1 s, and not more, come from the new effect alone.
    RunTo(start, 1.9);
    EXPECT_EQ(ActiveMarks(*fresh), 12);
    EXPECT_TRUE(fresh->IsShowing());
    EXPECT_EQ(StandInFire::spread, 0);
    RunTo(start, 2.1);
    EXPECT_EQ(StandInFire::spread, 2);
}

// Without a fire template nothing burns.
TEST_F(BodyEffectsTest, AMissingFireTemplateLightsNothing) {
    Effect* shock = Get(Type::ElectroshockMarsRover, true, true);
    ASSERT_NE(shock, nullptr);
    // At 1/60 s a frame this is 2.5 s, past the first fire at 2 s. The shock itself carries on
    // without the template.
    RunFrames(150);
    EXPECT_EQ(StandInFire::spread, 0);
    EXPECT_TRUE(shock->IsShowing());
}

// Each Show skins the part set last: the part leaves "Tobble" for layer 19 and hides its sprite, a
// masked copy flies from the scene root; dropping gives every skinned part its layer and sprite back.
TEST_F(BodyEffectsTest, SkinningTwoPartsAndDroppingRestoresBoth) {
    auto* skinning = dynamic_cast<TobbleBodySkinningEffect*>(Get(Type::Skinning, false, false));
    ASSERT_NE(skinning, nullptr);
    const E skinned[] = {E::LeftForearm, E::Head};
    // The effect is reused for both parts. It does not count as showing after Show, so the second
    // call is not refused, and each call adds its own mark to the list.
    for (E type : skinned) {
        skinning->SetPartForSkinning(&P(type));
        skinning->SetVelocityToPart({1.0f, 2.0f});
        skinning->Show();
        EXPECT_FALSE(skinning->IsShowing());
        EXPECT_EQ(Data(type).GetGameObject().Layer(), TobbleBodySkinningEffect::InactiveLayerName);
        EXPECT_FALSE(Data(type).partSpriteRenderer->Enabled());
    }
    ASSERT_EQ(skinning->BodyMarks().size(), 2u);
    auto* skin = dynamic_cast<TobbleBodySkinningEffectMark*>(skinning->BodyMarks()[0].Get());
    ASSERT_NE(skin, nullptr);
    // The skin has no parent, so it flies on its own and does not follow the body it came from.
    EXPECT_EQ(skin->GetTransform().Parent(), nullptr);
    engine::GameObject& cloned = Must(skin->ClonedPart());
    EXPECT_EQ(cloned.Name(), "ClonedPart");
    EXPECT_NE(cloned.GetComponent<engine::SortingGroup>(), nullptr);
    const std::string maskName =
        Data(E::LeftForearm).partSpriteRenderer->GetGameObject().Name() + " ClonedPartMask";
    EXPECT_NE(cloned.GetTransform().Find(maskName), nullptr);
    ASSERT_FALSE(skin->spriteRenderers.empty());
    EXPECT_EQ(skin->spriteRenderers.back()->GetSprite(),
              Data(E::LeftForearm).partSpriteRenderer->GetSprite());
    RunFrame();
    // The upward speed of 2 set before Show reaches the rigid body, and it is still rising after
    // one frame.
    EXPECT_GT(skin->rigidbody2D->Velocity().y, 0.0f);

    // The handles are copied before the stop, which drops the effect and with it the way to reach
    // its marks. Layers and sprites are back as soon as the stop returns, while the skins
    // themselves disappear with the next frame.
    auto firstSkin = skinning->BodyMarks()[0];
    auto secondSkin = skinning->BodyMarks()[1];
    tobble->StopBodyEffect(Type::Skinning);
    for (E type : skinned) {
        EXPECT_EQ(Data(type).GetGameObject().Layer(), TobbleBodySkinningEffect::TobbleLayerName);
        EXPECT_TRUE(Data(type).partSpriteRenderer->Enabled());
    }
    RunFrame();
    EXPECT_EQ(firstSkin.Get(), nullptr);
    EXPECT_EQ(secondSkin.Get(), nullptr);
}

// A skin squashes along the direction of its first hit; a zero direction keeps its size.
TEST(SkinningSquashTest, TheEndScaleFollowsTheHitDirection) {
    const struct {
        engine::Vector2 from;
        // Each axis keeps 1 minus the size of its share of the normalised direction. For (1, 1)
        // that share is 0.7071, so 0.2929 remains on both axes; for (0, 1) the y axis collapses to
        // 0 and x stays whole. The zero direction has no length to divide by, so it has to be
        // handled apart.
        float x, y;
    } rows[] = {{{1.0f, 1.0f}, 0.2929f, 0.2929f}, {{0.0f, 1.0f}, 1.0f, 0.0f}, {{0.0f, 0.0f}, 1.0f, 1.0f}};
    for (const auto& row : rows) {
        const engine::Vector2 end = TobbleBodySkinningEffectMark::SquashScale(row.from);
        EXPECT_NEAR(end.x, row.x, 1e-3f);
        EXPECT_NEAR(end.y, row.y, 1e-3f);
    }
}

// A skin faded out is destroyed, not kept switched off in the scene.
TEST_F(BodyEffectsTest, AFadedSkinIsDestroyed) {
    auto* skinning = dynamic_cast<TobbleBodySkinningEffect*>(Get(Type::Skinning, false, false));
    ASSERT_NE(skinning, nullptr);
    skinning->SetPartForSkinning(&P(E::Body));
    skinning->Show();
    auto skin = skinning->BodyMarks()[0];
    const double start = Now();
    // The skin still exists at 2.4 s and is gone by 2.7 s, with no stop request in between, so the
    // end of the fade is what destroys it.
    RunTo(start, 2.4);
    EXPECT_NE(skin.Get(), nullptr);
    RunTo(start, 2.7);
    EXPECT_EQ(skin.Get(), nullptr);
}

}  // namespace
}  // namespace TobbleTests
