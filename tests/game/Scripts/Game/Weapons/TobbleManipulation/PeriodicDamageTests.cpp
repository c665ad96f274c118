/*
 * Runs periodic weapon damage against receivers that note the game time of each hit, then compares
 * those times, or their number, with the expected rhythm. The single item is started and stopped
 * by direct calls and serves one run at a time; the area item gets its receivers from trigger
 * senders and keeps a run for each. A receiver counts time from its own creation, so create it
 * right before starting the run. Hits also go to the shared journal, which stays readable after a
 * receiver is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Common/Physics2D/Trigger2DEnterSender.h"
#include "game/Scripts/Common/Physics2D/Trigger2DStaySender.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPeriodicDamageItem.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/TobbleManipulation/ManipulationFixture.h"

namespace ManipulationTests {
namespace {

using Game::Weapons::Typical::WeaponAreaPeriodicDamageItem;
using Game::Weapons::Typical::WeaponPeriodicDamageItem;

// A receiver that keeps the game time of every plain hit.
class TimedReceiver final : public engine::ComponentT<TimedReceiver>,
                            public Game::DamageReceiver::IDamageReceiver {
public:
    using Source = Game::DamageReceiver::IDamageSource;
    bool CanTakeDamageOnce() const override { return true; }
    void ApplyDamage(Source& source, const std::shared_ptr<WeaponConfig>&, float coefficient) override {
        times.push_back(engine::Time::GameTimeAsDouble() - origin);
        // The coefficient is cut to a whole number, so a hit without a physical measure reads as
        // -1 after the weapon's id.
        Write(source.Id() + " " + std::to_string(static_cast<int>(coefficient)));
    }
    // The other kinds of damage leave no trace, so a hit sent through the wrong method shows up as
    // a missing time.
    void ApplyFireDamage(Source&, const std::shared_ptr<WeaponConfig>&) override {}
    void ApplyPhysObjectDamage(Source&, const std::shared_ptr<WeaponConfig>&, float) override {}
    void ApplyWallDamage(Source&, const std::shared_ptr<WeaponConfig>&, float) override {}
    void ApplyExplosiveDamage(Source&, const std::shared_ptr<WeaponConfig>&, float) override {}

    double origin = 0.0;
    std::vector<double> times;
};

class PeriodicDamageTest : public ManipulationFixture {
protected:
    void SetUp() override {
        ManipulationFixture::SetUp();
        config = PlainWeapon(5.0f);
        weapon = Create("Taser")->AddComponent<Game::Weapons::WeaponItem>();
        weapon->Initialize("Taser", config);
    }
    TimedReceiver& Receiver(const char* name, engine::Vector2 at = {0.0f, 0.0f}) {
        engine::GameObject* object = Body(name, "Default", at);
        auto* receiver = object->AddComponent<TimedReceiver>();
        receiver->origin = engine::Time::GameTimeAsDouble();
        return *receiver;
    }
    WeaponPeriodicDamageItem& Item(float period, float duration, bool perFrame = false) {
        auto* item = Create("Ray")->AddComponent<WeaponPeriodicDamageItem>();
        item->period = period;
        item->duration = duration;
        item->useDeltaTime = perFrame;
        item->Initialize(weapon, config);
        return *item;
    }
    static void ExpectTimes(const std::vector<double>& times, const std::vector<double>& expected) {
        // A failed assertion here leaves only this helper, not the calling test; it keeps the loop
        // from reading past the end of expected.
        ASSERT_EQ(times.size(), expected.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            // The tolerance is a little over one 0.02 s frame, since a hit can only fall on a
            // frame and may come that much late.
            EXPECT_NEAR(times[i], expected[i], 0.021) << i;
        }
    }

    std::shared_ptr<WeaponConfig> config;
    Game::Weapons::WeaponItem* weapon = nullptr;
};

// A run hits every period for its duration, names the weapon and carries no physical measure; a
// second start (another receiver) is ignored while started, and the finished run stays started
// until a stop.
TEST_F(PeriodicDamageTest, ARunHitsEveryPeriodForItsDuration) {
    TimedReceiver& first = Receiver("First");
    TimedReceiver& second = Receiver("Second", {3.0f, 0.0f});
    WeaponPeriodicDamageItem& item = Item(0.5f, 2.0f);
    item.StartApplyDamage(first);
    item.StartApplyDamage(second);
    Run(3.0);
    // The first hit comes at the start itself and the run stops short of its end: 2 s at a period
    // of 0.5 s give four hits, with none at 2.0.
    ExpectTimes(first.times, {0.0, 0.5, 1.0, 1.5});
    EXPECT_TRUE(second.times.empty());
    EXPECT_EQ(journal.back(), "Taser -1");
    EXPECT_TRUE(item.DamageStarted());
    item.StartApplyDamage(first);
    EXPECT_EQ(first.times.size(), 4u) << "still started";
    // Stopping with a receiver that was never hit ends the run all the same. The start after it
    // hits at once, so the count goes from 4 to 5 without a frame being run.
    item.StopApplyDamage(second);
    item.StartApplyDamage(first);
    EXPECT_EQ(first.times.size(), 5u);
}

// Duration 0 (and, made outside a template, a period of 0) hits once at the start; the per-frame form hits on
// every frame of its duration; any stop ends the run.
TEST_F(PeriodicDamageTest, OnceAtZeroDurationEveryFrameWithDeltaTimeAndStopEndsTheRun) {
    TimedReceiver& receiver = Receiver("Receiver");
    WeaponPeriodicDamageItem& once = Item(0.5f, 0.0f);
    once.StartApplyDamage(receiver);
    Run(1.0);
    EXPECT_EQ(receiver.times.size(), 1u);

    TimedReceiver& stuck = Receiver("Stuck");
    WeaponPeriodicDamageItem& noPeriod = Item(0.0f, 2.0f);
    noPeriod.StartApplyDamage(stuck);
    Run(0.5);
    EXPECT_EQ(stuck.times.size(), 1u) << "a period of 0 hits once instead of on every frame for good";

    TimedReceiver& framed = Receiver("Framed");
    // At 0.02 s a frame the hits fall at 0, 0.02, 0.04, 0.06 and 0.08. The next would come at
    // 0.10, past the duration of 0.09, so there are five.
    WeaponPeriodicDamageItem& perFrame = Item(0.0f, 0.09f, true);
    perFrame.StartApplyDamage(framed);
    Run(0.3);
    EXPECT_EQ(framed.times.size(), 5u);

    TimedReceiver& stopped = Receiver("Stopped");
    WeaponPeriodicDamageItem& item = Item(0.25f, 5.0f);
    item.StartApplyDamage(stopped);
    // Hits at 0, 0.25 and 0.5 come before the stop at 0.6. The further second would add four more
    // if the run went on.
    Run(0.6);
    item.StopApplyAllDamage();
    Run(1.0);
    EXPECT_EQ(stopped.times.size(), 3u);
    EXPECT_FALSE(item.DamageStarted());
}

// A receiver destroyed mid-run (a knocked-out character's part going away) is not called again.
TEST_F(PeriodicDamageTest, AReceiverDestroyedMidRunIsNotCalledAgain) {
    TimedReceiver& receiver = Receiver("Receiver");
    WeaponPeriodicDamageItem& item = Item(0.2f, 2.0f);
    item.StartApplyDamage(receiver);
    // Three hits, at 0, 0.2 and 0.4, with most of the 2 s run still to come when the receiver is
    // destroyed.
    Run(0.5);
    const std::size_t hits = receiver.times.size();
    EXPECT_EQ(hits, 3u);
    // The receiver reference must not be used after this, so the check below counts journal lines
    // instead of its times.
    engine::Object::Destroy(&receiver.GetGameObject());
    Run(1.0);
    EXPECT_EQ(journal.size(), hits);
}

// The area: each receiver in its trigger gets its own run (0, 0.2 .. 0.8), and a receiver still in
// contact starts again at its next report once its run is over (1.0).
TEST_F(PeriodicDamageTest, AnAreaRunsOncePerReceiverAndRestartsWhileTheContactLasts) {
    engine::GameObject* area = Create("Area");
    area->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 4.0f});
    area->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* item = area->AddComponent<WeaponAreaPeriodicDamageItem>();
    item->damagePeriod = 0.2f;
    item->damageDuration = 1.0f;
    item->Initialize(weapon, config);
    area->AddComponent<Common::Physics2D::Trigger2DEnterSender>()->triggers.emplace_back(item);
    // The item hears of a contact from both senders. The enter report comes once per contact; the
    // repeated stay reports are what can start a new run after one has finished.
    area->AddComponent<Common::Physics2D::Trigger2DStaySender>()->triggers.emplace_back(item);
    int started = 0;
    item->DamageApplyStarted.Add([&started](Game::DamageReceiver::IDamageReceiver*) { ++started; });
    // The box reaches 2 units to each side of its centre, so both receivers lie well inside it.
    TimedReceiver& one = Receiver("One", {0.5f, 0.0f});
    TimedReceiver& two = Receiver("Two", {-0.5f, 0.0f});
    RunFrame(0.02);
    // The first hit has to wait until physics reports the contact, so times are shifted to count
    // from that hit. The fallback of 0 avoids reading an empty list; the size check below then
    // fails.
    const double origin = one.times.empty() ? 0.0 : one.times[0];
    Run(1.1);
    std::vector<double> relative;
    for (double t : one.times) {
        relative.push_back(t - origin);
    }
    // The first run gives 0 to 0.8 and the hit at 1.0 opens the second run. Running 1.1 s more
    // ends before the next hit at 1.2.
    ExpectTimes(relative, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0});
    EXPECT_EQ(two.times.size(), one.times.size());
    // Stay reports that arrive while a run is going do not raise the event, otherwise the count
    // would be far above 4.
    EXPECT_EQ(started, 4) << "two runs each";
}

}  // namespace
}  // namespace ManipulationTests
