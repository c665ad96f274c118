/*
 * Drives the particle settings of weapon effects by handing them collision reports directly, so no
 * test waits for a simulated particle to land. Objects come from the shared fixture, and each test
 * reads the result where it ends up: character health, the temperature service, a body's velocity,
 * the ability to speak, or the state of a pooled object. The damage test goes through the settings
 * handler, which passes the report on, while the temperature, kick and speech tests call their
 * setting themselves. The pool test plays an effect to its end and looks at what became of the
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/Weapons/Particles/PooledWeaponParticles.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesDamageSetting.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesPhysKickSetting.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesSettingsHandler.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesTobbleSpeechSettings.h"
#include "game/Scripts/Game/Weapons/Particles/WeaponParticlesTobbleTemperatureSetting.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using namespace Game::Weapons::Particles;
using Part = Game::TobbleModule::Parts::TobbleSkeletonPart;

// Holds the handler that Spray() builds, because the damage test reports collisions to the handler
// and not to the setting. The pointer stays null until Spray() has run, so a test must call that
// first.
class ParticleSettingsTest : public HitFixture {
protected:
    // A spray: a particle system with a handler and a damage setting of a plain 7.
    WeaponParticlesDamageSetting& Spray() {
        // The handler and the damage setting sit on the same object, and the setting is also
        // entered in the handler's list by hand. The returned reference lets a test switch the
        // setting off while the handler stays as it is.
        engine::GameObject* spray = Create("Spray");
        spray->AddComponent<engine::ParticleSystem>();
        auto* damage = spray->AddComponent<WeaponParticlesDamageSetting>();
        damage->weaponConfig = PlainWeapon(7.0f);
        handler = spray->AddComponent<WeaponParticlesSettingsHandler>();
        handler->Settings.emplace_back(damage);
        return *damage;
    }

    WeaponParticlesSettingsHandler* handler = nullptr;
};

TEST_F(ParticleSettingsTest, OneReportOnALivePartIsOnePlainHitAndACutPartTakesNone) {
    Tobble& character = SpawnCurrent();
    WeaponParticlesDamageSetting& damage = Spray();
    // Half a second passes before the health is read, so the baseline of the comparisons is taken
    // from a character that has already been running.
    Run(0.5);
    Controller& controller = Must(character.DamageController());
    Part& body = Must(Must(character.Skeleton()).GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Body));
    Part& head = Must(Must(character.Skeleton()).GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Head));
    engine::GameObject& bodyObject = Must(body.PartDataComponent()).GetGameObject();
    const float health = controller.Health();
    // The report names only the object that was hit and carries no particle events. It still
    // counts as one hit of 7, so the expected health is the baseline minus 7.
    handler->OnParticleCollision(bodyObject);
    EXPECT_FLOAT_EQ(controller.Health(), health - 7.0f);
    EXPECT_EQ(damage.GetDamagePos(), body.Position());  // no events: the part's position

    // Only the flag is set, and the head object itself stays in the scene. The health is read
    // again here because the body hit has already taken 7 from the first reading. A cut part and
    // an object that is no part must both leave this second value alone.
    head.Cuted = true;
    const float after = controller.Health();
    handler->OnParticleCollision(Must(head.PartDataComponent()).GetGameObject());
    handler->OnParticleCollision(*Create("Stone"));
    EXPECT_FLOAT_EQ(controller.Health(), after);

    // The same body object lost 7 health to the first report, so an unchanged value now can only
    // come from the disabled setting.
    damage.SetEnabled(false);
    handler->OnParticleCollision(bodyObject);
    EXPECT_FLOAT_EQ(controller.Health(), after);
}

// The character's temperature as a stand-in handler: it adds what it is given and notes the part.
class StandInTemperature final : public Game::TobbleModule::ITobbleTemperatureHandler {
public:
    float currentTemperature() const override { return current; }
    float targetHotTemperature() const override { return hot; }
    void SetTargetHotTemperature(float value) override { hot = value; }
    float targetColdTemperature() const override { return cold; }
    void SetTargetColdTemperature(float value) override { cold = value; }
    // Adds without any limit of its own, so a value that stays within bounds in the test shows
    // that the setting did the checking.
    void AddTeperature(float deltaTemp, Part* part) override {
        current += deltaTemp;
        lastPart = part;
    }
    float current = 0.0f, hot = 0.0f, cold = 0.0f;
    // Stays null as long as nothing was added, which lets a test tell a refused addition from one
    // that was made.
    Part* lastPart = nullptr;
};

// Waking sets the handler's targets to the bounds in use (1 and -1 for bounds not in use); ten
// particles at 0.1 each add 1.0 to the part's character only when the result stays within them.
TEST_F(ParticleSettingsTest, TemperatureIsAddedOnlyWithinTheBoundsInUse) {
    // The test keeps its own shared pointer to the registered service, so it can preset the
    // current temperature and read back what the settings wrote.
    auto temperature = std::make_shared<StandInTemperature>();
    Modules::General::Services::CreateServiceSingleton<Game::TobbleModule::ITobbleTemperatureHandler,
                                                       StandInTemperature>(temperature);
    Tobble& character = SpawnCurrent();
    Run(0.2);
    Part& body = Must(Must(character.Skeleton()).GetPart(Game::TobbleModule::TobbleBodyPartsEnum::Body));
    engine::GameObject& bodyObject = Must(body.PartDataComponent()).GetGameObject();
    // Builds a setting on an inactive object and activates it only once the fields are filled in.
    // On an active object the component would wake as soon as it was added, and would choose the
    // handler's targets from default flags instead of the ones given here.
    const auto Setting = [this](bool useMax, bool useMin, float perParticle) {
        engine::GameObject* heater = Create("Heater");
        heater->SetActive(false);
        auto* setting = heater->AddComponent<WeaponParticlesTobbleTemperatureSetting>();
        setting->UseMaxTemperature = useMax;
        setting->UseMinTemperature = useMin;
        setting->TemperaturePerParticle = perParticle;
        heater->SetActive(true);
        return setting;
    };
    // The bounds themselves are not assigned, so the 2 and -2 expected below are the values the
    // setting is created with.
    Setting(true, true, 0.1f);
    EXPECT_FLOAT_EQ(temperature->hot, 2.0f);
    EXPECT_FLOAT_EQ(temperature->cold, -2.0f);
    // A second setting wakes on the same handler and overwrites the targets of the first, so the
    // last one to wake decides them.
    Setting(false, false, 0.1f);
    EXPECT_FLOAT_EQ(temperature->hot, 1.0f);
    EXPECT_FLOAT_EQ(temperature->cold, -1.0f);

    // Ten default events are enough because only their number enters the sum: 10 x 0.1 = 1.0.
    const std::vector<engine::ParticleCollisionEvent> ten(10);
    struct Case {
        float current, perParticle;
        bool useMax, useMin;
        float after;
        const char* what;
    };
    // A refused addition is dropped whole and not cut to fit: from 1.5 the sum would be 2.5, and
    // the temperature stays at 1.5 instead of rising to 2. From 0.5 the sum is 1.5, which lies
    // under 2 and is added in full. The last two cases pass the same limits with the matching flag
    // off, so the full 1.0 goes through.
    for (const Case& c : {Case{1.5f, 0.1f, true, true, 1.5f, "2.5 passes the maximum 2"},
                          Case{0.5f, 0.1f, true, true, 1.5f, "within"},
                          Case{-1.5f, -0.1f, true, true, -1.5f, "-2.5 passes the minimum -2"},
                          Case{1.5f, 0.1f, false, true, 2.5f, "no maximum in use"},
                          Case{-1.5f, -0.1f, true, false, -2.5f, "no minimum in use"}}) {
        // Both fields are reset for each case, since the handler is shared and a part noted by an
        // earlier case would otherwise pass for an addition in this one.
        temperature->current = c.current;
        temperature->lastPart = nullptr;
        Setting(c.useMax, c.useMin, c.perParticle)->TryToApplySetting(bodyObject, ten);
        EXPECT_NEAR(temperature->current, c.after, 1e-5f) << c.what;
        // The expected part follows from the numbers: a changed temperature means that the body
        // was passed along, an unchanged one that the handler was not called at all.
        EXPECT_EQ(temperature->lastPart, c.after != c.current ? &body : nullptr) << c.what;
    }
    // Starting from 0, the sum of 1.0 lies within both bounds, so only the missing character part
    // can stop the addition.
    temperature->current = 0.0f;
    Setting(true, true, 0.1f)->TryToApplySetting(*Create("Stone"), ten);
    EXPECT_FLOAT_EQ(temperature->current, 0.0f) << "not a character part";
}

TEST_F(ParticleSettingsTest, EachParticleKicksTheBodyAlongItsFlightByTheMass) {
    engine::GameObject* crate = Body("Crate", "Default", {0.0f, 3.0f});
    // The lid is a child without a rigidbody of its own. Reporting the hit on it checks that the
    // push reaches the body of the crate above it.
    engine::GameObject* lid = Create("Lid", &crate->GetTransform());
    auto* body = &Must(crate->GetComponent<engine::Rigidbody2D>());
    auto* kick = Create("Hose")->AddComponent<WeaponParticlesPhysKickSetting>();
    kick->ImpulsePerParticle = 2.0f;
    std::vector<engine::ParticleCollisionEvent> events(3);
    for (auto& hit : events) {
        hit.intersection = {0.0f, 3.0f, 0.0f};
        hit.velocity = {5.0f, 0.0f, 0.0f};
    }
    events[2].velocity = {0.0f, 0.0f, 0.0f};  // too slow to push
    kick->TryToApplySetting(*lid, events);
    // The flight velocity of 5 gives only the direction. Each impulse of 2 x mass adds 2 to the
    // speed whatever the crate weighs, so two particles make 4 and the motionless third adds
    // nothing.
    EXPECT_NEAR(body->Velocity().x, 4.0f, 1e-3f);  // two impulses of 2 x mass
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
}

TEST_F(ParticleSettingsTest, ASprayHittingContinuouslySpeaksAtMostOncePerOneToTwoSeconds) {
    auto* speech = Create("Hose")->AddComponent<WeaponParticlesTobbleSpeechSettings>();
    int lines = 0;
    engine::GameObject* wet = Create("Wet");
    for (int i = 0; i < 60; ++i) {  // 6 s of hits every 0.1 s
        // A line is counted when the setting could speak before the hit and cannot after it. Hits
        // during the pause find it already silent and are not counted.
        const bool before = speech->CanSpeak();
        speech->TryToApplySetting(*wet, {});
        lines += before && !speech->CanSpeak() ? 1 : 0;
        Run(0.1);
    }
    // With the first line at 0 s, pauses of 2 s give lines at 0, 2 and 4 s, which is three. Pauses
    // of 1 s give lines at 0, 1, 2, 3, 4 and 5 s, which is six.
    EXPECT_GE(lines, 3);
    EXPECT_LE(lines, 6);
}

TEST_F(ParticleSettingsTest, APooledEffectGoesBackToItsPoolUnlessItsWeaponWentWhileItPlayed) {
    // The effect lasts 0.3 s, so the 0.4 s run further down is long enough to see it end.
    engine::Templates::Register("T/Splash", [](engine::GameObject& made) {
        auto* pooled = made.AddComponent<PooledWeaponParticles>();
        pooled->targetParticleSystem = made.AddComponent<engine::ParticleSystem>();
        pooled->targetParticleSystem->Main().duration = 0.3f;
    });
    engine::GameObject* gunObject = Create("Gun");
    auto* gun = gunObject->AddComponent<Game::Weapons::WeaponItem>();
    gun->Initialize("Gun", nullptr);
    const auto pool = gun->EffectsPool();
    // The pass that keeps the weapon must come first, because the other one destroys the gun that
    // both passes use.
    for (bool weaponGone : {false, true}) {
        SCOPED_TRACE(weaponGone);
        engine::GameObject* effect = pool->TakeSceneObject(engine::Templates::Load("T/Splash"));
        auto& pooled = Must(effect->GetComponent<PooledWeaponParticles>());
        pooled.Respawn(gun, nullptr, pool);
        EXPECT_TRUE(pooled.targetParticleSystem->IsPlaying());
        // The reference reads as null once the object is destroyed, whereas the plain pointer
        // would dangle and could not be checked.
        engine::Ref<engine::GameObject> watched(effect);
        // The gun goes after Respawn and before the effect has ended, so the effect finds its
        // weapon missing only when it finishes. It is then destroyed instead of going back to the
        // pool.
        if (weaponGone) {
            engine::Object::Destroy(gunObject);
        }
        Run(0.4);
        if (weaponGone) {
            EXPECT_EQ(watched.Get(), nullptr);
        } else {
            ASSERT_NE(watched.Get(), nullptr);
            EXPECT_FALSE(watched->ActiveInHierarchy());  // idle in its pool
        }
    }
}

}  // namespace
}  // namespace HitTests
