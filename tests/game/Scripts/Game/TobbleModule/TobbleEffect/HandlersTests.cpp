#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponConfig.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleBakedPositionsSetter.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Helium/TobbleHeliumController.h"
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleToxicityHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/CloningTobbleEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/BodyParts/Markers/TobbleBodyPartSplitMarker.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleEffect/BodyEffectFixture.h"

namespace TobbleTests {
namespace {

using Game::TobbleModule::Components::BakedPartData;
using Game::TobbleModule::Components::TobbleBakedPositionsSetter;
using Game::TobbleModule::Helium::TobbleHeliumController;
using Game::TobbleModule::Helium::TobblePartInflate;
using Game::TobbleModule::Split::TobblePartSplit;
using Game::TobbleModule::Split::TobbleSplitSystem;
using Game::TobbleModule::Temperature::TobbleTemperatureHandler;
using Game::TobbleModule::Temperature::TobbleTemperatureStates;
using Game::TobbleModule::Temperature::TobbleToxicityHandler;
using Game::TobbleModule::TobbleEffect::CloningTobbleEffect;
using Game::TobbleModule::TobbleEffect::CloningTobblePartEffect;
using Game::TobbleModule::TobbleEffect::TobbleEffect;

class HandlersTest : public BodyEffectFixture {
protected:
    void SetUp() override {
        BodyEffectFixture::SetUp();
        SpawnBound();
        Frames(2);
    }
    TobbleTemperatureHandler& Temperature() const { return On<TobbleTemperatureHandler>("Effects"); }
    TobbleToxicityHandler& Toxicity() const { return On<TobbleToxicityHandler>("Effects"); }
    TobbleHeliumController& Helium() const { return On<TobbleHeliumController>("Effects"); }
    // Frames of 1/60 s, as the game runs.
    static void Frames(int count) { RunFrames(count, 1.0 / 60.0); }
    engine::Color Tint(E type) const { return Data(type).partSpriteRenderer->GetColor(); }
};

// 1.2 relaxes at 0.1 per second: about 1.086 after 60 frames, burning until it reaches 1, then fuming.
TEST_F(HandlersTest, HeatRelaxesFromFireToFume) {
    TobbleTemperatureHandler& heat = Temperature();
    heat.AddTeperature(1.2f, nullptr);
    Frames(1);
    EXPECT_EQ(heat.State(), TobbleTemperatureStates::Fire);
    EXPECT_TRUE(On<TobbleEffect>("Effects/Fire").IsActivated());
    Frames(59);
    EXPECT_NEAR(heat.CurrentTemperature(), 1.2f * std::pow(1.0f - 0.1f / 60.0f, 60.0f), 2e-3f);
    while (heat.CurrentTemperature() > 1.0f) {
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(heat.State(), TobbleTemperatureStates::Fume);
    EXPECT_FALSE(On<TobbleEffect>("Effects/Fire").IsActivated());
    EXPECT_TRUE(On<TobbleEffect>("Effects/Fume").IsActivated());
    // Hot parts are tinted red: full at +1 and above.
    EXPECT_LT(Tint(E::Body).g, 0.6f);
}

// -0.6 on a part goes straight to Freeze (the Cold hooks never run), freezes that part for 0.5 s and
// holds the temperature while the freeze lasts.
TEST_F(HandlersTest, AColdHitOnAPartFreezesIt) {
    TobbleTemperatureHandler& cold = Temperature();
    cold.AddTeperature(-0.6f, &P(E::LeftShin));
    EXPECT_TRUE(P(E::LeftShin).Welded);
    Frames(1);
    EXPECT_EQ(cold.State(), TobbleTemperatureStates::Freeze);
    EXPECT_FALSE(cold.ShakeAudio->IsPlaying());
    Frames(20);
    EXPECT_FLOAT_EQ(cold.CurrentTemperature(), -0.6f);
    Frames(20);
    EXPECT_FALSE(P(E::LeftShin).Welded);
    EXPECT_GT(cold.CurrentTemperature(), -0.6f);
}

// The tint factor: |t| over the target (capped at 1), full at any temperature when a target is 0.
TEST_F(HandlersTest, TheTintFactorFollowsTheTargets) {
    TobbleTemperatureHandler& heat = Temperature();
    const struct {
        float hot, cold, t, k;
    } rows[] = {{1.0f, -1.0f, 0.5f, 0.5f}, {1.0f, -1.0f, -1.5f, 1.0f}, {2.0f, -0.5f, -0.25f, 0.5f},
                {0.0f, -1.0f, 0.3f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f},   {1.0f, 0.0f, -0.01f, 1.0f}};
    for (const auto& row : rows) {
        heat.SetTargetHotTemperature(row.hot);
        heat.SetTargetColdTemperature(row.cold);
        EXPECT_FLOAT_EQ(heat.TintFactor(row.t), row.k) << row.hot << " " << row.cold << " " << row.t;
    }
}

// Cold (-0.4) shivers the body: a jolt every 0.04 s, back and forth.
TEST_F(HandlersTest, ColdShakesTheBody) {
    TobbleTemperatureHandler& cold = Temperature();
    cold.TemperatureNormalizeCoefficient = 0.0f;
    cold.AddTeperature(-0.4f, nullptr);
    Frames(1);
    ASSERT_EQ(cold.State(), TobbleTemperatureStates::Cold);
    EXPECT_TRUE(cold.ShakeAudio->IsPlaying());
    engine::Rigidbody2D& body = *P(E::Body).Rigidbody();
    int flips = 0;
    float last = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = body.Velocity().x;
        Frames(1);
        const float change = body.Velocity().x - before;
        if (std::fabs(change) > 1e-3f && last * change < 0.0f) {
            ++flips;
        }
        if (std::fabs(change) > 1e-3f) {
            last = change;
        }
    }
    EXPECT_GE(flips, 5);
}

// The locator's temperature handler is the live character's; after the character is gone it does
// nothing.
TEST_F(HandlersTest, TheLocatorReachesTheLiveHandlerOnly) {
    auto located = Modules::General::Services::GetService<Game::TobbleModule::ITobbleTemperatureHandler>();
    ASSERT_NE(located, nullptr);
    located->AddTeperature(0.3f, nullptr);
    EXPECT_FLOAT_EQ(Temperature().CurrentTemperature(), 0.3f);
    characters->current = nullptr;
    tobble->Drop();
    Frames(1);
    EXPECT_EQ(TobbleTemperatureHandler::Instance(), nullptr);
    located->AddTeperature(0.3f, nullptr);
    EXPECT_FLOAT_EQ(located->currentTemperature(), 0.0f);
}

// Crossing both levels at once raises only the vomit; crossing the cry level alone cries.
TEST_F(HandlersTest, ToxicityCriesOrVomits) {
    TobbleToxicityHandler& toxicity = Toxicity();
    int cries = 0;
    int vomits = 0;
    toxicity.cryEvent.AddListener([&] { ++cries; });
    toxicity.vomitEvent.AddListener([&] { ++vomits; });
    toxicity.AddToxicity(0.6f);
    toxicity.AddToxicity(0.3f);
    EXPECT_EQ(vomits, 1);
    EXPECT_EQ(cries, 0);
    tobble->Reset(false);
    toxicity.AddToxicity(0.5f);
    toxicity.AddToxicity(0.3f);
    EXPECT_EQ(cries, 1);
    EXPECT_EQ(vomits, 1);
    // Green while toxic; it decays at 0.1 per second and switches off below 0.1.
    Frames(1);
    EXPECT_LT(Tint(E::Body).r, 0.5f);
    const double start = Now();
    RunTo(start, 7.1);
    EXPECT_FALSE(toxicity.IsWorking());
    EXPECT_FLOAT_EQ(toxicity.CurrentToxicity(), 0.0f);
    EXPECT_FLOAT_EQ(Tint(E::Body).r, 1.0f);
}

// One crossing of the vomit level plays 1 + 8 vomits, one per timeline, then leaves 0.5.
TEST_F(HandlersTest, NineVomitsThenHalfToxic) {
    TobbleToxicityHandler& toxicity = Toxicity();
    int vomits = 0;
    toxicity.vomitEvent.AddListener([&] { ++vomits; });
    toxicity.AddToxicity(0.9f);
    EXPECT_TRUE(toxicity.IsBlockedByVomit());
    toxicity.AddToxicity(0.05f);
    EXPECT_FLOAT_EQ(toxicity.CurrentToxicity(), 0.9f);
    const double start = Now();
    RunTo(start, 8.5);
    EXPECT_EQ(vomits, 9);
    EXPECT_TRUE(toxicity.IsBlockedByVomit());
    RunTo(start, 9.1);
    EXPECT_FALSE(toxicity.IsBlockedByVomit());
    EXPECT_NEAR(toxicity.CurrentToxicity(), 0.5f, 0.01f);
    EXPECT_EQ(vomits, 9);
}

// Helium: 1 s in a 2 s source is half inflated (two sources no faster); it holds for the delay,
// then deflates; the head's circle grows 1.5 times at full inflation and a reset shrinks it back.
TEST_F(HandlersTest, HeliumInflatesHoldsAndDeflates) {
    TobbleHeliumController& helium = Helium();
    helium.inflateUpDuration = 2.0f;
    engine::GameObject* sourceA = Create("SourceA");
    engine::GameObject* sourceB = Create("SourceB");
    helium.AddControllerToProcess(sourceA);
    helium.AddControllerToProcess(sourceB);
    helium.AddControllerToProcess(sourceA);
    EXPECT_EQ(helium.SourcesCount(), 2u);
    Frames(60);
    EXPECT_NEAR(helium.Inflate(), 0.5f, 0.02f);
    EXPECT_LT(tobble->GravityScale(), 0.6f);
    helium.RemoveProcessingController(sourceA);
    helium.RemoveProcessingController(sourceB);
    Frames(80);
    EXPECT_NEAR(helium.Inflate(), 0.5f, 0.02f);
    Frames(60);
    EXPECT_LT(helium.Inflate(), 0.3f);
    Frames(120);
    EXPECT_FLOAT_EQ(helium.Inflate(), 0.0f);
    EXPECT_FLOAT_EQ(tobble->GravityScale(), 1.0f);
    // Once deflated it leaves the gravity to others.
    tobble->SetGravityScale(0.3f);
    Frames(5);
    EXPECT_FLOAT_EQ(tobble->GravityScale(), 0.3f);

    TobblePartInflate& inflate = On<TobblePartInflate>("Skeleton/Head");
    const float radius = inflate.InitialRadius();
    inflate.SetInflate(1.0f);
    EXPECT_FLOAT_EQ(inflate.PartCollider->Radius(), radius * 1.5f);
    EXPECT_FLOAT_EQ(inflate.SpriteTransform->LocalScale().x, 1.5f);
    tobble->Reset(false);
    EXPECT_FLOAT_EQ(inflate.PartCollider->Radius(), radius);
}

// A swollen character bursts only from the cutoff and only for a listed damage type.
TEST_F(HandlersTest, BlowingUpNeedsTheCutoffAndAListedType) {
    TobbleHeliumController& helium = Helium();
    helium.inflateUpDuration = 0.5f;
    auto config = std::make_shared<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>();
    engine::GameObject* source = Create("Source");
    helium.AddControllerToProcess(source);
    Frames(20);
    ASSERT_LT(helium.Inflate(), 0.8f);
    int bursts = 0;
    helium.OnBlowUpActivate.AddListener([&] { ++bursts; });
    EXPECT_FALSE(helium.TryToBlowUp(nullptr, config));
    Frames(20);
    ASSERT_FLOAT_EQ(helium.Inflate(), 1.0f);
    EXPECT_FALSE(helium.TryToBlowUp(nullptr, nullptr));
    EXPECT_EQ(bursts, 0);
}

// Every second call grows a tumour with the default count; with 3 the fourth does. The pick is among
// the first six free places; a clone frees its place when it is killed.
TEST_F(HandlersTest, HitsGrowTumoursAndClones) {
    auto& cloning = On<CloningTobbleEffect>("Effects");
    ASSERT_EQ(cloning.PartEffects.size(), 8u);
    cloning.hitsToActivateTumor = 3;
    for (int call = 0; call < 3; ++call) {
        cloning.Play(&P(E::Body), 5.0f);
    }
    EXPECT_FALSE(cloning.IsActivated());
    cloning.Play(&P(E::Body), 5.0f);
    EXPECT_TRUE(cloning.IsActivated());
    auto place = [&](int i) -> CloningTobblePartEffect& {
        return Must(
            dynamic_cast<CloningTobblePartEffect*>(cloning.PartEffects[static_cast<std::size_t>(i)].Get()));
    };
    int growing = -1;
    for (int i = 0; i < 8; ++i) {
        if (place(i).IsAnimationPlaying()) {
            EXPECT_LT(i, 6);
            growing = i;
        }
    }
    ASSERT_GE(growing, 0);
    const double start = Now();
    RunTo(start, 1.05);
    ASSERT_TRUE(place(growing).IsCloneSpawned());
    Game::TobbleModule::Components::TobbleClone& clone = Must(place(growing).SmallTobbleClone());
    EXPECT_EQ(clone.GetTobble(), tobble.get());
    RunTo(start, 1.5);
    EXPECT_FALSE(place(growing).IsAvailable());
    clone.Kill();
    EXPECT_TRUE(place(growing).IsAvailable());
    // Seeded: with every place free the picks never reach the last two.
    engine::Random::InitState(7);
    cloning.hitsToActivateTumor = 0;
    for (int round = 0; round < 20; ++round) {
        cloning.Stop();
        for (int i = 0; i < 8; ++i) {
            place(i).Reset();
        }
        cloning.Play(&P(E::Body), 5.0f);
        EXPECT_FALSE(place(6).IsAnimationPlaying());
        EXPECT_FALSE(place(7).IsAnimationPlaying());
    }
}

// The head's third hit knocks the character out and still slices; the Body waits for the five limbs;
// any reset returns the splits to stage 0.
TEST_F(HandlersTest, SplitsChipStageByStage) {
    auto& system = On<TobbleSplitSystem>("Effects");
    TobblePartSplit& head = *system.head;
    TobblePartSplit& body = *system.body;
    body.CollisionPart();
    EXPECT_EQ(body.NextSplitInd(), 0);
    head.CollisionPart();
    head.CollisionPart();
    EXPECT_EQ(head.NextSplitInd(), 2);
    ASSERT_NE(head.CurrentPartMask(), nullptr);
    EXPECT_NE(head.LastChip(), nullptr);
    EXPECT_FALSE(tobble->DamageController()->IsKnockedDown());
    head.CollisionPart();
    EXPECT_TRUE(tobble->DamageController()->IsKnockedDown());
    EXPECT_EQ(head.NextSplitInd(), 3);
    head.CollisionPart();
    EXPECT_TRUE(head.IsDestroyed());
    EXPECT_TRUE(P(E::Head).Cuted);
    EXPECT_FALSE(head.GetGameObject().ActiveSelf());
    for (TobblePartSplit* limb : {system.leftHand.Get(), system.rightHand.Get(), system.leftFoot.Get()}) {
        limb->CollisionPart();
        limb->CollisionPart();
        EXPECT_TRUE(limb->IsDestroyed());
    }
    body.CollisionPart();
    EXPECT_EQ(body.NextSplitInd(), 0);
    system.rightFoot->CollisionPart();
    system.rightFoot->CollisionPart();
    body.CollisionPart();
    EXPECT_EQ(body.NextSplitInd(), 1);
    EXPECT_FLOAT_EQ(Must(body.CurrentMaskChipOut()).Radius(), 0.6f * Common::Physics2D::WorldScale::Length);
    Frames(1);
    tobble->Reset(false);
    EXPECT_EQ(body.NextSplitInd(), 0);
    EXPECT_EQ(body.CurrentPartMask(), nullptr);
}

// The split marker reports a hit to the part's split with its probability.
TEST_F(HandlersTest, TheSplitMarkerHitsByProbability) {
    auto& system = On<TobbleSplitSystem>("Effects");
    Game::TobbleModule::TobbleTimeline::BodyParts::Markers::TobbleBodyPartSplitMarker marker;
    marker.Parts = Game::TobbleModule::TobbleBodyPartsFlags::LeftForearm;
    marker.CutProbability = 0.0f;
    for (int i = 0; i < 10; ++i) {
        marker.Activate(*tobble);
    }
    EXPECT_EQ(system.leftHand->NextSplitInd(), 0);
    marker.CutProbability = 1.0f;
    marker.Activate(*tobble);
    EXPECT_EQ(system.leftHand->NextSplitInd(), 1);
}

// Baked poses: applied with the attempts left when the pose is reached, also by the last attempt;
// failed without attempts; cancelled when the character is killed; interaction comes back with the
// character's own gravity scale.
TEST_F(HandlersTest, BakedPositionsApplyFailAndCancel) {
    engine::GameObject* holder = Create("Pogo");
    auto* setter = holder->AddComponent<TobbleBakedPositionsSetter>();
    // The whole body lifted by (0.5, 2), as it stands.
    std::vector<engine::GameObject*> targets;
    for (Part* part : tobble->Skeleton()->Parts()) {
        engine::GameObject* target = Create("Target");
        target->GetTransform().SetPosition(part->PartTransform()->Position() +
                                           engine::Vector3(0.5f, 2.0f, 0.0f));
        target->GetTransform().SetRotation(part->PartTransform()->Rotation());
        setter->parts.push_back(
            BakedPartData{part->PartType(), engine::Ref<engine::Transform>(&target->GetTransform())});
        targets.push_back(target);
    }
    int applied = 0, failed = 0, cancelled = 0;
    setter->OnPositionsApplied.AddListener([&] { ++applied; });
    setter->OnFailed.AddListener([&] { ++failed; });
    setter->OnCancelled.AddListener([&] { ++cancelled; });
    tobble->SetGravityScale(0.5f);

    setter->ApplyPositions(0);
    Frames(3);
    EXPECT_EQ(failed, 1);
    setter->ApplyPositions(1);
    Frames(5);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(setter->AttemptsCount(), 0);
    EXPECT_FLOAT_EQ(P(E::Body).Rigidbody()->GravityScale(), 0.5f);
    // A disable long after the run has nothing to cancel.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(cancelled, 0);

    for (engine::GameObject* target : targets) {
        target->GetTransform().SetPosition(target->GetTransform().Position() +
                                           engine::Vector3(1.0f, 0.0f, 0.0f));
    }
    setter->ApplyPositions(25);
    Frames(1);
    characters->isKilled = true;
    Frames(3);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(applied, 1);
}

}  // namespace
}  // namespace TobbleTests
