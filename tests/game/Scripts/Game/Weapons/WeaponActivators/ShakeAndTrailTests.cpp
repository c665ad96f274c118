/*
 * Checks the camera shake, the trail and sound that follow a body's velocity, and a line drawn
 * through transforms. Shakes are observed through a text journal: SetUp installs a ShakingArenas
 * service, the component asks it for a shake behaviour, and each call leaves an entry such as
 * "once 0.5 0.3 50" with time, amplitude and frequency. Tests clear the journal before the step
 * they examine, so the order of entries matters as much as their text. The last test puts the
 * pieces together on the shipped bat's club.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Builders/Weapons/BatContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/GameServices/ConfigServices/ConfigsService.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponCameraShake.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponSoundActivatorByVelocity.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailActivatorByVelocity.h"
#include "game/Scripts/Game/Weapons/WeaponActivators/WeaponTrailByTransforms.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::Weapons::WeaponActivators::WeaponCameraShake;

class ShakeAndTrailTest : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        // The service has to be in place before a shake component runs its first frame, because
        // that frame already creates a behaviour.
        Modules::General::Services::CreateServiceSingleton<Game::GameServices::ArenasServices::IArenasService,
                                                           ShakingArenas>(std::make_shared<ShakingArenas>());
    }
    // Returns a component that is ready to shake. The fields are set before the first frame, and
    // the journal is cleared after it, so the "new shake" entry does not appear in the tests'
    // expectations.
    WeaponCameraShake* MakeShake(float amplitude, float frequency, float time) {
        auto* shake = Create("Shake")->AddComponent<WeaponCameraShake>();
        shake->amplitude = amplitude;
        shake->frequency = frequency;
        shake->time = time;
        RunFrame(0.02);  // the first frame makes the behaviour
        journal.clear();
        return shake;
    }
    // Only the impulse is filled in, as it is the value these tests vary.
    static engine::ContactPoint2D Contact(float impulse) {
        engine::ContactPoint2D contact;
        contact.normalImpulse = impulse;
        return contact;
    }
    // Physics steps with the Updater's fixed pass driven as the game loop drives it.
    void RunFixed(int steps) {
        for (int i = 0; i < steps; ++i) {
            // The fixed pass comes before the frame, so the activators read the velocity as it was
            // before that frame's physics.
            Common::UpdaterSystem::Updater::Instance().CustomFixedUpdate(0.02f);
            RunFrame(0.02);
        }
    }
};

TEST_F(ShakeAndTrailTest, TheDefaultsApplyOnlyWhenAmplitudeAndFrequencyAreBothNegative) {
    struct Row {
        float amplitude, frequency, time;
        Journal expected;
    };
    // With both values negative, 0.3 and 50 are used. One negative value alone is passed on as it
    // is, hence "1 -1". A negative time makes the shake endless, and a time of 0 sets the axes but
    // starts nothing.
    const Row rows[] = {
        {-1.0f, -1.0f, 0.5f, {"axis 1 1", "once 0.5 0.3 50"}},
        {1.0f, -1.0f, 0.5f, {"axis 1 1", "once 0.5 1 -1"}},
        {-1.0f, -1.0f, -1.0f, {"axis 1 1", "endless 0.3 50"}},
        {1.0f, 20.0f, 0.0f, {"axis 1 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        WeaponCameraShake* shake = MakeShake(row.amplitude, row.frequency, row.time);
        shake->StartShake();
        EXPECT_EQ(journal, row.expected);
        // Destroying the object writes "drop shake" to the journal; the clear in the next
        // MakeShake removes it.
        engine::Object::DestroyImmediate(&shake->GetGameObject());
    }
}

TEST_F(ShakeAndTrailTest, AContactScalesTheFirstAmplitudeByItsImpulseAndZeroIsNoDefault) {
    WeaponCameraShake* shake = MakeShake(2.0f, -1.0f, 0.5f);
    // The impulse is divided by this value and scales the amplitude of 2: 50 / 100 * 2 = 1, while
    // 300 is clamped to the full 2. Had each call scaled the previous result, the second would
    // have given 1.
    shake->maxMagnitude = 100.0f;
    shake->StartShake(Contact(50.0f));
    shake->StartShake(Contact(300.0f));  // from the first amplitude again, clamped to it
    shake->StartShake(Contact(0.0f));    // amplitude 0 is not negative: no 0.3 and 50
    EXPECT_EQ(journal, (Journal{"axis 1 1", "once 0.5 1 -1", "axis 1 1", "once 0.5 2 -1", "axis 1 1",
                                "once 0.5 0 -1"}));
    journal.clear();
    // With no magnitude to divide by, the amplitude is 0 and stays finite.
    shake->maxMagnitude = 0.0f;
    shake->StartShake(Contact(50.0f));
    EXPECT_EQ(journal, (Journal{"axis 1 1", "once 0.5 0 -1"}));
}

TEST_F(ShakeAndTrailTest, AStoppedShakeStartsAgainWithANewBehaviourAndGoesWithTheComponent) {
    WeaponCameraShake* shake = MakeShake(-1.0f, -1.0f, -1.0f);
    // Stopping gives the behaviour away, so the next start has to ask for another one before it
    // can set the axes.
    shake->StopShake();
    shake->StartShake();
    EXPECT_EQ(journal, (Journal{"drop shake", "new shake", "axis 1 1", "endless 0.3 50"}));
    journal.clear();
    shake->SetEnabled(false);  // an endless shake ends with its component's enable
    EXPECT_EQ(journal, (Journal{"drop shake"}));
    // Disabling dropped the behaviour, so the component is enabled and shaken once more to have
    // one that the destruction below can drop.
    shake->SetEnabled(true);
    shake->ShakeOnce(0.25f);
    journal.clear();
    engine::Object::DestroyImmediate(&shake->GetGameObject());
    EXPECT_EQ(journal, (Journal{"drop shake"}));
    journal.clear();

    // Before the first frame: a start still shakes, an enable stays silent.
    auto* early = Create("Early")->AddComponent<WeaponCameraShake>();
    // No frame is run for this component, so it has no behaviour yet when it is switched off and
    // on.
    early->activateOnEnable = true;
    early->SetEnabled(false);
    early->SetEnabled(true);
    EXPECT_TRUE(journal.empty());
    early->StartShake();
    EXPECT_EQ(journal, (Journal{"new shake", "axis 1 1", "once 0.5 0.3 50"}));
}

TEST_F(ShakeAndTrailTest, TrailTimeAndVolumeFollowTheSpeedInTheirRange) {
    engine::GameObject* object = Body("Club", "Default", {0.0f, 0.0f});
    auto* body = object->GetComponent<engine::Rigidbody2D>();
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    auto* byTurn = object->AddComponent<Game::Weapons::WeaponActivators::WeaponTrailActivatorByVelocity>();
    auto* audio = object->AddComponent<engine::AudioSource>();
    auto* bySpeed = object->AddComponent<Game::Weapons::WeaponActivators::WeaponSoundActivatorByVelocity>();
    // Both activators now read the turning speed, so one value per row drives the trail and the
    // sound.
    bySpeed->useAngularVelocity = true;
    bySpeed->MaxSoundVolume = 0.8f;
    struct Row {
        float speed;
        engine::Vector2 range;
        bool emitting;
        float t;
    };
    // (110 - 20) / (200 - 20) = 0.5, giving a trail time of 0.05 and a volume of 0.4. 19 lies
    // below the range, so nothing is emitted. The lower end itself counts as inside, which is why
    // 20 emits even with a factor of 0.
    const Row rows[] = {
        {110.0f, {20.0f, 200.0f}, true, 0.5f},
        {19.0f, {20.0f, 200.0f}, false, 0.0f},
        {20.0f, {20.0f, 20.0f}, true, 0.0f},  // equal ends: no division by zero
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        byTurn->velocityRange = bySpeed->velocityRange = row.range;
        body->SetAngularVelocity(row.speed);
        RunFixed(1);
        // The physics step in RunFixed may have changed the velocity, so it is set again and only
        // the fixed pass is run, to read the exact value.
        body->SetAngularVelocity(row.speed);
        Common::UpdaterSystem::Updater::Instance().CustomFixedUpdate(0.02f);
        EXPECT_EQ(trail->Emitting(), row.emitting);
        EXPECT_NEAR(trail->Time(), row.t * 0.1f, 1e-5f);
        EXPECT_NEAR(audio->Volume(), row.t * 0.8f, 1e-5f);
    }
    // Deactivating stops the trail at once and also clears canShowTrail.
    byTurn->Deactivate();
    EXPECT_FALSE(trail->Emitting());
    EXPECT_FALSE(byTurn->canShowTrail);

    // Without a trail the activator switches itself off on its first frame.
    auto* bare =
        Create("Bare")->AddComponent<Game::Weapons::WeaponActivators::WeaponTrailActivatorByVelocity>();
    RunFrame(0.02);
    EXPECT_FALSE(bare->Enabled());
}

TEST_F(ShakeAndTrailTest, ALineFollowsItsTransformsInWorldOrLocalSpace) {
    engine::GameObject* holder = Create("Holder");
    // The holder is moved off the origin so that world and local positions differ: B at local (0,
    // 2) is at world (1, 3).
    holder->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    engine::GameObject* a = Create("A", &holder->GetTransform());
    engine::GameObject* b = Create("B", &holder->GetTransform());
    a->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    b->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    for (const bool world : {true, false}) {
        engine::GameObject* object = Create("Line");
        // The object stays inactive while its fields are filled, because the component sets up the
        // line when it is activated. The checks right after SetActive(true) run without a frame in
        // between.
        object->SetActive(false);
        auto* line = object->AddComponent<engine::LineRenderer>();
        auto* trail = object->AddComponent<Game::Weapons::WeaponActivators::WeaponTrailByTransforms>();
        trail->lineRenderer = line;
        trail->points = {&a->GetTransform(), &b->GetTransform()};
        trail->useWorldSpace = world;
        object->SetActive(true);
        // The count is asserted first, since reading point 1 needs two points.
        ASSERT_EQ(line->PositionCount(), 2);
        EXPECT_EQ(line->UseWorldSpace(), world);
        EXPECT_EQ(line->GetPosition(1),
                  world ? engine::Vector3(1.0f, 3.0f, 0.0f) : engine::Vector3(0.0f, 2.0f, 0.0f));
        // Moving B after the setup shows that the positions are copied again in a frame and not
        // just at activation.
        b->GetTransform().SetLocalPosition({0.0f, 4.0f, 0.0f});
        RunFrame(0.02);
        EXPECT_EQ(line->GetPosition(1),
                  world ? engine::Vector3(1.0f, 5.0f, 0.0f) : engine::Vector3(0.0f, 4.0f, 0.0f));
        // B goes back to its first place, as the second pass expects the same starting position.
        b->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    }
}

// The shipped bat's club: a hit shakes the camera (scaled by the contact's impulse) and a fast turn
// shows its streak.
TEST_F(ShakeAndTrailTest, TheBatsClubShakesOnItsHitsAndStreaksWhenItTurnsFast) {
    Game::GameServices::ConfigServices::ConfigsService::RegisterRecordTypes();
    Content::BatContent::Register();
    // The loaded template is const and shared, so the test works on an instance of it.
    const engine::GameObject* club = engine::Templates::Load(Content::BatContent::Club);
    ASSERT_NE(club, nullptr);
    engine::GameObject* copy =
        engine::Object::Instantiate(club, engine::Vector3(30.0f, 8.0f, 0.0f), engine::Quaternion::Identity());
    copy->SetActive(true);
    Body("Block", "Default", {30.0f, 0.0f}, true)
        ->GetComponent<engine::BoxCollider2D>()
        ->SetSize({8.0f, 2.0f});
    auto* body = copy->GetComponent<engine::Rigidbody2D>();
    // The club starts 8 units above the block's centre. At 30 units a second, the 30 steps of 0.02
    // s below cover 18 units even without gravity, so the limit on the loop only ends a miss.
    body->SetVelocity({0.0f, -30.0f});
    body->SetAngularVelocity(1000.0f);
    // One step moves the club about 0.6 units, so the streak is checked while it is still well
    // clear of the block.
    RunFixed(1);
    auto* trail = copy->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->Emitting());
    EXPECT_GT(trail->Time(), 0.0f);
    // Entries from creating the club are dropped, so the loop below stops at the first entry made
    // by the hit.
    journal.clear();
    for (int i = 0; i < 30 && journal.empty(); ++i) {
        RunFixed(1);
    }
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "axis 1 1");
    ASSERT_GE(journal.size(), 2u);
    // Only the start of the entry is compared, because the amplitude after it depends on the
    // impulse of the contact. rfind with position 0 matches at the beginning alone.
    EXPECT_EQ(journal[1].rfind("once 0.2 ", 0), 0u) << journal[1];
}

}  // namespace
}  // namespace HitTests
