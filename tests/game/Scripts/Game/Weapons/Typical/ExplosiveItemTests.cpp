/*
 * Checks when an explosive goes off, whom its blast pushes and damages, and how detonators and
 * characters deal with one lying near. The fixture builds an item whose launchers and exploded
 * event write to a shared journal. A test then binds the item with Initialize, which fires the
 * start launcher, calls Explode and advances frames, and compares the journal with the expected
 * order of events. Because the journal keeps growing, a test clears it between binding and the
 * step it wants to look at. Settings such as removed delays or a null destroyer go in before the
 * binding.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Common/Physics2D/WorldScale.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Configs/TobbleAnimationsConfig.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleStateKickExplosive.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponExplosiveWaitActivator.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::Weapons::Typical::WeaponExplosiveItem;
using Game::Weapons::Typical::WeaponExplosiveWaitActivator;

// A receiver that every explosion damages once per collider reached.
class EveryTimeReceiver final : public engine::ComponentT<EveryTimeReceiver>,
                                public Game::DamageReceiver::IDamageReceiver {
public:
    using Source = Game::DamageReceiver::IDamageSource;
    using Config = std::shared_ptr<Game::DamageReceiver::IDamageReceiver::WeaponConfig>;
    bool CanTakeDamageOnce() const override { return false; }
    void ApplyDamage(Source&, const Config&, float) override {}
    void ApplyFireDamage(Source&, const Config&) override {}
    void ApplyPhysObjectDamage(Source&, const Config&, float) override {}
    void ApplyWallDamage(Source&, const Config&, float) override {}
    // The one damage path that writes; the other overrides are empty, so a line such as
    // "every-time Heavy Grenade 30" proves that a blast reached this receiver. The last number is
    // the force passed in, which the impulse tests compare.
    void ApplyExplosiveDamage(Source& s, const Config&, float force) override {
        Write(engine::Format("every-time {0} {1} {2}", GetGameObject().Name(), s.Id(), force));
    }
};

// Builds on HitFixture, whose journal the helpers below read. An explosion is recognised by the
// exact line "exploded", so Count and TimeToExplosion depend on the text that Explosive writes.
class ExplosiveItemTest : public HitFixture {
protected:
    // The grenade's blast layers: the bodies of these tests lie on "Default".
    static std::shared_ptr<WeaponConfig> Record() {
        // One bit for each layer number: layers 0 and 3, for example, would give 1 + 8 = 9. A body
        // on a layer left out of the mask is not meant to be hit.
        const unsigned mask = (1u << Layer("Default")) | (1u << Layer("Tobble"));
        // Doubled braces are the formatter's escape for a literal brace, so the only placeholder
        // is {0}, the mask. A single brace added to this text would be taken for a placeholder.
        return Weapon(engine::Format(
            R"({{"damageConfig": {{"damageValue": 10, "physicsDamageData": {{"damageHitSetup": {{"mask": {0}}}}}}}}})",
            mask));
    }

    // Made on first use and then shared by the explosives of one test. Its id "Grenade" is the
    // name found in the damage lines. It carries a null record itself, because the tests hand the
    // record to the explosive directly.
    Game::Weapons::WeaponItem& Thrower() {
        if (thrower == nullptr) {
            thrower = Create("Thrower")->AddComponent<Game::Weapons::WeaponItem>();
            thrower->Initialize("Grenade", nullptr);
        }
        return *thrower;
    }

    // An explosive at the origin with its launchers written to the journal and a destroyer.
    WeaponExplosiveItem& Explosive(float force = 10.0f, float radius = 5.0f) {
        engine::GameObject* object = Create("Explosive");
        auto* item = object->AddComponent<WeaponExplosiveItem>();
        item->force = force;
        item->radius = radius;
        item->startLaunchers.Add(std::make_unique<LoggingLauncher>("start"));
        item->preExplodeLaunchers.Add(std::make_unique<LoggingLauncher>("pre"));
        item->explodeLaunchers.Add(std::make_unique<LoggingLauncher>("boom"));
        auto* destroyer = object->AddComponent<Common::Destroyer::CommonSceneObjectDestroyer>();
        destroyer->destroyObj = &object->GetTransform();
        item->destroyer = destroyer;
        item->OnExploded.Add([] { Write("exploded"); });
        return *item;
    }

    // Runs frames until the explosion (at most the seconds) and answers when it came, game time from now.
    std::optional<double> TimeToExplosion(double seconds) {
        const double start = engine::Time::GameTimeAsDouble();
        for (double t = 0.0; t < seconds; t += 0.01) {
            if (Count("exploded") > 0) {
                return engine::Time::GameTimeAsDouble() - start;
            }
            RunFrame(0.01);
        }
        return std::nullopt;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // It serves lines that end in a number the test does not want to fix.
    int Starting(const std::string& prefix) const {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    Game::Weapons::WeaponItem* thrower = nullptr;
};

// The defaults wait 2.2 + 0.3 + 0 s; a second Explode starts the waits again; without delays it goes
// off at once. The launchers fire in their order: start when bound, pre before the blast, boom with it.
TEST_F(ExplosiveItemTest, TheSequenceWaitsItsDelaysAndASecondExplodeRestartsThem) {
    WeaponExplosiveItem& item = Explosive();
    item.Initialize(&Thrower(), Record());
    // Binding prepares all three launchers in the order start, pre, boom and fires only start.
    // Nothing of the blast may appear before Explode is called.
    EXPECT_EQ(journal, (Journal{"init start", "init pre", "init boom", "launch start"}));
    journal.clear();
    item.Explode();
    const auto defaults = TimeToExplosion(4.0);
    ASSERT_TRUE(defaults.has_value());
    // 2.2 + 0.3 + 0 = 2.5 s; the tolerance is three frames of 0.01 s.
    EXPECT_NEAR(*defaults, 2.5, 0.03);
    EXPECT_EQ(journal,
              (Journal{"launch pre", "launch boom", "exploded", "drop start", "drop pre", "drop boom"}))
        << "the destroyer removes it after the blast";

    // The first explosive was removed by its destroyer, so the restart is tried on a new one.
    WeaponExplosiveItem& again = Explosive();
    again.Initialize(&Thrower(), Record());
    journal.clear();
    again.Explode();
    // 1 s is less than the first wait of 2.2 s, so the second Explode arrives before the pre
    // launcher has fired.
    RunFrames(100, 0.01);  // 1 s
    again.Explode();
    const auto restarted = TimeToExplosion(4.0);
    ASSERT_TRUE(restarted.has_value());
    // The time is measured from the second Explode: a restarted wait gives 2.5 s, or 3.5 s from
    // the first call. Had the first wait run on, the blast would have come after 1.5 s, and the
    // sum would be 2.5.
    EXPECT_NEAR(*restarted + 1.0, 3.5, 0.03);
    EXPECT_EQ(Count("launch pre"), 1) << "the first wait never ended";

    WeaponExplosiveItem& quick = Explosive();
    quick.RemoveDelays();
    // Must be set before Initialize, since it makes the binding itself set off the explosive. With
    // no waits the whole sequence ends inside that call, and no frame has to run before the count
    // is read.
    quick.activateOnEnable = true;
    journal.clear();
    quick.Initialize(&Thrower(), Record());
    EXPECT_EQ(Count("exploded"), 1) << "zero waits and activateOnEnable: bound and gone";
    quick.Explode();
    EXPECT_EQ(Count("exploded"), 1) << "nothing explodes twice";
}

// An explosive destroyed during its waits (thrown into the bin) never goes off.
TEST_F(ExplosiveItemTest, AnExplosiveDestroyedWhileWaitingNeverExplodes) {
    WeaponExplosiveItem& item = Explosive();
    item.Initialize(&Thrower(), Record());
    item.Explode();
    RunFrames(100, 0.01);
    // 1 s of the 2.5 s has passed, so the blast would be due 1.5 s later. The 3 s watched below
    // leave ample room for it to show up if the wait outlived its object.
    engine::Object::Destroy(&item.GetGameObject());
    EXPECT_FALSE(TimeToExplosion(3.0).has_value());
    EXPECT_EQ(Count("drop boom"), 1) << "its launchers are dropped";
}

// Masses 1 and 3 at force 10: impulses of 10 and 30; the damage is the largest impulse met so far in
// the query's order, so the heavier first gives 30 to both. The tagged and the bodiless are skipped.
TEST_F(ExplosiveItemTest, BodiesArePushedByForceTimesMassAndDamagedWithTheRunningMaximum) {
    // Runs with both placements, because the order in which the overlap query lists the bodies
    // decides the damage values and may depend on where they lie.
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "as placed");
        engine::GameObject* light = Body("Light", "Default", {swap ? -2.0f : 2.0f, 0.0f});
        engine::GameObject* heavy = Body("Heavy", "Default", {swap ? 2.0f : -2.0f, 0.0f});
        light->GetComponent<engine::Rigidbody2D>()->SetMass(1.0f);
        heavy->GetComponent<engine::Rigidbody2D>()->SetMass(3.0f);
        light->AddComponent<EveryTimeReceiver>();
        heavy->AddComponent<EveryTimeReceiver>();
        // Lies 2 units from the centre, well inside the radius of 5, so only the tag can keep it
        // from being pushed and damaged.
        engine::GameObject* tagged = Body("Tagged", "Default", {0.0f, 2.0f});
        tagged->SetTag("IgnoreExplosionImpulse");
        tagged->AddComponent<EveryTimeReceiver>();
        Body("Wall", "Default", {0.0f, -2.0f}, true)->AddComponent<EveryTimeReceiver>();
        RunFrame();
        WeaponExplosiveItem& item = Explosive();
        item.RemoveDelays();
        item.Initialize(&Thrower(), Record());
        journal.clear();
        item.Explode();

        // Velocity times mass gives back the impulse. Both bodies gain a speed of 10, which is 10
        // x 1 = 10 for the light one and 10 x 3 = 30 for the heavy one. The velocities are read
        // before another frame can change them.
        const engine::Vector2 lightPush = light->GetComponent<engine::Rigidbody2D>()->Velocity() * 1.0f;
        const engine::Vector2 heavyPush = heavy->GetComponent<engine::Rigidbody2D>()->Velocity() * 3.0f;
        EXPECT_NEAR(lightPush.Magnitude(), 10.0f, 1e-3f);
        EXPECT_NEAR(heavyPush.Magnitude(), 30.0f, 1e-3f);
        // The product is positive when push and position point to the same side of the origin, so
        // one check fits both placements: at x = -2 a push of -10 gives 20.
        EXPECT_GT(lightPush.x * light->GetTransform().Position().x, 0.0f) << "away from the centre";
        EXPECT_EQ(tagged->GetComponent<engine::Rigidbody2D>()->Velocity().Magnitude(), 0.0f);

        // The test takes the order from the item's own query result instead of assuming one. The
        // first of the two bodies found there decides which list is expected; null entries and
        // other colliders are passed over.
        bool heavyFirst = false;
        for (engine::Collider2D* collider : item.overlappedColliders) {
            if (collider != nullptr &&
                (&collider->GetGameObject() == light || &collider->GetGameObject() == heavy)) {
                heavyFirst = &collider->GetGameObject() == heavy;
                break;
            }
        }
        // With the light body first the maximum is 10 when it is damaged and rises to 30 for the
        // heavy one. With the heavy body first it is already 30 and stays so for the light one.
        const std::vector<std::string> expected =
            heavyFirst ? Journal{"every-time Heavy Grenade 30", "every-time Light Grenade 30"}
                       : Journal{"every-time Light Grenade 10", "every-time Heavy Grenade 30"};
        // Keeps only the receivers' lines, leaving out those of launchers and events. The tagged
        // body and the wall carry the same receiver, so comparing the whole list also proves that
        // neither was damaged.
        Journal damages;
        for (const auto& line : journal) {
            if (line.rfind("every-time", 0) == 0) {
                damages.push_back(line);
            }
        }
        EXPECT_EQ(damages, expected);
        // Clears the place for the second round; bodies left over would be hit again and add lines
        // of their own. The wall is looked up by name because no pointer to it was kept.
        for (auto* object : {light, heavy, tagged}) {
            engine::Object::DestroyImmediate(object);
        }
        engine::Object::DestroyImmediate(engine::GameObject::Find("Wall"));
        RunFrame();
    }
}

// Five character parts in the blast: five marks and five bloodings, one damage for the class.
TEST_F(ExplosiveItemTest, EveryPartIsMarkedButTheClassIsDamagedOnce) {
    for (int i = 0; i < 5; ++i) {
        // The parts stand at x from -2 to 2 and y = 1. The outermost are about 2.24 units from the
        // centre, so all five lie within the radius of 5.
        Body("Part", "Tobble", {static_cast<float>(i) - 2.0f, 1.0f})->AddComponent<LoggingReceiver>();
    }
    RunFrame();
    WeaponExplosiveItem& item = Explosive();
    item.RemoveDelays();
    item.Initialize(&Thrower(), Record());
    journal.clear();
    item.Explode();
    EXPECT_EQ(Count("explosive mark Grenade"), 5);
    EXPECT_EQ(Count("blood Grenade none"), 5);
    // The space after "Grenade" and the missing "mark" keep the five mark lines out of this count.
    // Only the class's single damage line fits, whatever force it names.
    EXPECT_EQ(Starting("explosive Grenade "), 1) << ::testing::PrintToString(journal);
}

// With consideringScale the item's vertical world scale (2 here) doubles radius and force; a new
// binding (a pooled bullet shot again) restores them and may explode again.
TEST_F(ExplosiveItemTest, ScaleGrowsTheBlastAndANewBindingStartsAfresh) {
    // At 7 units it lies beyond the plain radius of 5 but inside the doubled one of 10, so being
    // damaged at all shows that the scale took effect.
    engine::GameObject* far = Body("Far", "Default", {7.0f, 0.0f});
    far->GetComponent<engine::Rigidbody2D>()->SetMass(1.0f);
    far->AddComponent<EveryTimeReceiver>();
    RunFrame();
    WeaponExplosiveItem& item = Explosive(10.0f, 5.0f);
    item.consideringScale = true;
    // Without a destroyer the object outlives its blast and can be bound a second time below.
    item.destroyer = nullptr;
    item.GetTransform().SetLocalScale(engine::Vector3(2.0f, 2.0f, 1.0f));
    item.RemoveDelays();
    item.Initialize(&Thrower(), Record());
    journal.clear();
    item.Explode();
    EXPECT_FLOAT_EQ(item.radius, 10.0f);
    EXPECT_FLOAT_EQ(item.Force(), 20.0f);
    // The exact list also fixes the order: damage is dealt between the pre and the boom launcher.
    // The 20 is mass 1 times the doubled force, and no drop lines follow because the object stays.
    EXPECT_EQ(journal, (Journal{"launch pre", "every-time Far Grenade 20", "launch boom", "exploded"}));

    item.Initialize(&Thrower(), Record());
    EXPECT_FALSE(item.isExploded);
    // The object is still scaled by 2, yet the radius is back at 5, so the scale is applied when
    // exploding and not when binding. Without this reset a reused item would start its next blast
    // from the already doubled values.
    EXPECT_FLOAT_EQ(item.radius, 5.0f);
    EXPECT_FLOAT_EQ(item.Force(), 10.0f);
    journal.clear();
    item.Explode();
    EXPECT_EQ(Count("exploded"), 1);
}

// A detonator with three collected explosives and 0.5 s: they go off at 0, 0.5 and 1.0 s, the rest
// of them is removed at 1.5 s, then endExplosion and the spawner's removal.
TEST_F(ExplosiveItemTest, TheDetonatorSetsOffItsExplosivesOneAfterAnother) {
    engine::GameObject* spawner = Create("Spawner");
    auto* activator = spawner->AddComponent<WeaponExplosiveWaitActivator>();
    auto* spawnerDestroyer = spawner->AddComponent<Common::Destroyer::CommonSceneObjectDestroyer>();
    spawnerDestroyer->destroyObj = &spawner->GetTransform();
    activator->spawnerDestroyer = spawnerDestroyer;
    activator->timer = 0.5f;
    activator->firstAdded.Add([] { Write("first added"); });
    activator->endExplosion.Add([] { Write("end"); });
    RunFrame();
    // These references answer null once their object is gone, so the loop below can poll for the
    // removal.
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (int i = 0; i < 3; ++i) {
        WeaponExplosiveItem& item = Explosive();
        item.RemoveDelays();
        // The items must not remove themselves, or the removal time measured below would not be
        // the detonator's doing.
        item.destroyer = nullptr;
        item.Initialize(&Thrower(), Record());
        activator->AddItem(&item.GetGameObject());
        objects.emplace_back(&item.GetGameObject());
    }
    // Three items were added but the event came once, for the first of them.
    EXPECT_EQ(Count("first added"), 1);
    journal.clear();
    const double start = engine::Time::GameTimeAsDouble();
    activator->Activate();
    std::vector<double> blasts;
    double removedAt = -1.0;
    double endAt = -1.0;
    // Samples before running each frame, so a blast set off inside Activate is recorded at time 0.
    // The 250 frames allow 2.5 s, a full second more than the sequence needs.
    for (int frame = 0; frame < 250 && endAt < 0.0; ++frame) {
        const double now = engine::Time::GameTimeAsDouble() - start;
        // Gives each new "exploded" line the current time; the loop would also catch several
        // blasts in one frame.
        while (static_cast<int>(blasts.size()) < Count("exploded")) {
            blasts.push_back(now);
        }
        if (removedAt < 0.0 && objects[0].Get() == nullptr) {
            removedAt = now;
        }
        if (Count("end") > 0) {
            endAt = now;
        }
        RunFrame(0.01);
    }
    // Stops the test before the indexing below if fewer than three blasts came.
    ASSERT_EQ(blasts.size(), 3u) << ::testing::PrintToString(journal);
    EXPECT_NEAR(blasts[0], 0.0, 0.02);
    EXPECT_NEAR(blasts[1], 0.5, 0.03);
    EXPECT_NEAR(blasts[2], 1.0, 0.04);
    // Three steps of 0.5 s: the third blast comes at 1.0 s and one more step passes before the
    // removal and the end event.
    EXPECT_NEAR(removedAt, 1.5, 0.05);
    EXPECT_NEAR(endAt, 1.5, 0.05);
    RunFrames(2, 0.01);
    EXPECT_EQ(engine::GameObject::Find("Spawner"), nullptr) << "the spawner goes with the end";
}

// A grenade lying beside the standing character's right foot: the detector lists it on the right, the
// character goes to KickExplosive and sends it right at 25 design units a second, keeping its fall.
// One that blows up beside the character leaves the list with it.
TEST_F(ExplosiveItemTest, TheStandingCharacterKicksAnExplosiveBesideItAway) {
    Spawn({0.0f, 0.05f});
    using Game::TobbleModule::FSM::TobbleStates;
    const auto state = [this] { return tobble->TobbleFsm()->SelectedNode(); };
    // Gives the character up to 600 frames to settle. The kick is to start from Idle, so the test
    // stops below if that state was not reached.
    for (int i = 0; i < 600 && state() != TobbleStates::Idle; ++i) {
        RunFrame();
    }
    ASSERT_EQ(state(), TobbleStates::Idle);
    const engine::Vector2 body = P(Game::TobbleModule::TobbleBodyPartsEnum::Body).Position();
    engine::GameObject* grenade = Create("Grenade");
    grenade->GetTransform().SetPosition(engine::Vector3(body.x + 0.65f * L, 0.6f * L, 0.0f));
    auto* grenadeBody = grenade->AddComponent<engine::Rigidbody2D>();
    // Without gravity the grenade stays at the height where it was put until the kick moves it.
    grenadeBody->SetGravityScale(0.0f);
    grenade->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f * L);
    WeaponExplosiveItem& item = *grenade->AddComponent<WeaponExplosiveItem>();
    item.Initialize(&Thrower(), Record());
    for (int i = 0; i < 100 && state() != TobbleStates::KickExplosive; ++i) {
        RunFrame();
    }
    ASSERT_EQ(state(), TobbleStates::KickExplosive);
    auto* data = tobble->DataComponent();
    ASSERT_NE(data, nullptr);
    auto* detector = data->explosiveDetector.Get();
    ASSERT_NE(detector, nullptr);
    EXPECT_NEAR(grenadeBody->Velocity().x, 25.0f * L, 1e-3f);
    auto* kick = dynamic_cast<Game::TobbleModule::FSM::TobbleStateKickExplosive*>(
        tobble->TobbleFsm()->State(TobbleStates::KickExplosive));
    ASSERT_NE(kick, nullptr);
    // Needed before the comparison below, where two null timelines would count as equal.
    ASSERT_NE(kick->KickTimeline(), nullptr);
    EXPECT_EQ(kick->KickTimeline(),
              tobble->ConfigsContainer().TobbleAnimationsConfig().Get()->KickRightAnimation().Get())
        << "the right kick plays";

    for (int i = 0; i < 30 && detector->IsExplosivesDetected(); ++i) {
        RunFrame();
    }
    EXPECT_FALSE(detector->IsExplosivesDetected()) << "kicked out of the trigger";

    // Back beside the left side and gone off there: no leave is reported, and still nothing is near.
    grenadeBody->SetVelocity({0.0f, 0.0f});
    grenade->GetTransform().SetPosition(engine::Vector3(body.x - 0.65f * L, 0.6f * L, 0.0f));
    grenadeBody->SetPosition({body.x - 0.65f * L, 0.6f * L});
    RunFrames(2);
    // Has to hold before front() is read, which is not allowed on an empty list.
    ASSERT_TRUE(detector->IsExplosivesDetected());
    EXPECT_EQ(detector->NearExplosives().front().second,
              Game::TobbleModule::Components::TobbleWeaponExplosiveNearDetector::Side::Left);
    // No frame runs between the removal and the question, so the detector has to stop counting a
    // vanished explosive without waiting for an update.
    engine::Object::DestroyImmediate(grenade);
    EXPECT_FALSE(detector->IsExplosivesDetected());
}

}  // namespace
}  // namespace HitTests
