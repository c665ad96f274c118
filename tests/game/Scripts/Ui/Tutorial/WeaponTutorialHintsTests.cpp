/*
 * Checks when the weapon hint is scheduled, shown and cancelled. Events reach the controller from
 * three sides: the switcher reports a weapon taken or destroyed, the weapon item reports
 * manipulation, and the characters report knock-out and respawn. Tests raise these by hand, read
 * the scheduled delay at once, then run frames to see the hint appear. The weapon's config is
 * edited in place, so its flag has to be put back afterwards.
 */
#include "tests/game/Scripts/Ui/HudFixture.h"

#include <string>
#include <vector>

#include "engine/storage/ContentReader.h"
#include "game/Scripts/Game/BusinessLogic/Models/ActivatedWeapons.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintsController.h"

namespace HudTests {
namespace {

using Ui::Tutorial::WeaponTutorialHintsController;

constexpr const char* WeaponId = "Pistol";

class WeaponTutorialHintsTest : public HudFixture {
protected:
    // The character is spawned before the HUD opens, and the controller is then taken from that
    // HUD. A failed assertion here ends SetUp early, and config may still be null.
    void SetUp() override {
        HudFixture::SetUp();
        characters->tobble = &Spawn();
        OpenHud();
        controller = hud->HintsController();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->Hint(), nullptr);
        config = configs->WeaponsConfigsContainer()->GetConfig(WeaponId)->UiConfig();
        ASSERT_NE(config, nullptr);
    }
    void TearDown() override {
        // Puts the flag back to true, because cases write false into the config object that the
        // container handed out. It runs before the base tears down.
        SetShowHintOnStart(true);
        HudFixture::TearDown();
    }
    void SetShowHintOnStart(bool show) {
        // TearDown runs even after a failed SetUp, when there may be no config to write to.
        if (!config) {
            return;
        }
        // Only this one field is in the JSON. The delays are read before these writes and compared
        // after them, so the test counts on absent fields keeping their values.
        const std::string json = std::string(R"({"showHintOnStart": )") + (show ? "true" : "false") + "}";
        const engine::Json fields = engine::ContentReader::Parse(json, "test");
        engine::ContentReader reader("test", fields);
        reader.Read(*config);
    }
    // The item is initialized before the switcher announces it, so listeners get one that knows
    // its id and config. Its game object owns it; the caller gets a plain pointer.
    Game::Weapons::WeaponItem* Take() {
        auto* item = Create(WeaponId)->AddComponent<Game::Weapons::WeaponItem>();
        item->Initialize(WeaponId, configs->WeaponsConfigsContainer()->GetConfig(WeaponId));
        switcher->OnCreateWeapon().Invoke(item);
        return item;
    }
    bool Shown() const {
        // A hint without a scene object counts as not shown.
        const engine::GameObject* object = controller->Hint()->sceneObject();
        return object != nullptr && object->ActiveSelf();
    }

    // Borrowed from the HUD: fetch it again whenever the HUD is made anew.
    WeaponTutorialHintsController* controller = nullptr;
    std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponUiConfig> config;
};

// The timing rule and the events: the delay of the pending show (none: -1) and the hint hidden at
// once; every pending show shows the weapon's "gun" hand once its delay ran out.
TEST_F(WeaponTutorialHintsTest, DelaysFollowFirstUseManipulationKillAndSpawn) {
    const float first = config->FirstShowDelay();
    const float later = config->ShowDelay();
    // With equal delays the table could not tell a first use from a later one.
    ASSERT_NE(first, later);
    enum class Event { None, Started, Hold, Ended, Kill, Spawn };
    struct Case {
        const char* what;
        bool showHintOnStart;
        bool usedBefore;
        Event event;
        float delay;
    };
    // The flag matters for the first use only: with false, taking the weapon schedules nothing,
    // yet the end of a manipulation still schedules the later delay. The two first-use rows must
    // stay ahead of "used before", since the clean-up at the end of the loop does not undo
    // Activate.
    const Case cases[] = {
        {"first use", true, false, Event::None, first},
        {"first use without a hint on start", false, false, Event::None, -1.0f},
        {"used before", false, true, Event::None, later},
        {"manipulation starts", true, false, Event::Started, later},
        {"held", true, false, Event::Hold, -1.0f},
        {"manipulation ends", false, false, Event::Ended, later},
        {"knock-out", true, false, Event::Kill, -1.0f},
        {"spawn", false, false, Event::Spawn, later},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetShowHintOnStart(c.showHintOnStart);
        if (c.usedBefore) {
            context->GetChild<Game::BusinessLogic::Models::ActivatedWeapons>("Player", "ActivatedWeapons")
                ->Activate(WeaponId);
        }
        Game::Weapons::WeaponItem* item = Take();
        EXPECT_FALSE(Shown());
        // Raised directly, without waiting for the timer, so the check after the switch proves
        // that the event itself took the hint down.
        if (c.event != Event::None) {
            // The hint is up when the event comes.
            controller->ShowHint(WeaponId, true);
            ASSERT_TRUE(Shown());
        }
        switch (c.event) {
            case Event::Started:
                // The first flag is true while the weapon is manipulated, the second once it is
                // held: (true, false) starts, (true, true) holds, (false, false) ends.
                item->OnWeaponManipulationStarted.Invoke(true, false);
                break;
            case Event::Hold:
                item->OnWeaponManipulationStarted.Invoke(true, true);
                break;
            case Event::Ended:
                item->OnWeaponManipulationStarted.Invoke(false, false);
                break;
            case Event::Kill:
                characters->KnockOut();
                break;
            case Event::Spawn:
                characters->Respawn();
                break;
            case Event::None:
                break;
        }
        EXPECT_FALSE(Shown());
        // No frame runs between the event and this line, so the delay has not begun to count down
        // and the tolerance can be tight.
        EXPECT_NEAR(controller->ScheduledDelay(), c.delay, 1e-4f);
        if (c.delay > 0.0f) {
            // Brackets the moment: still hidden 0.1 s before the delay ends, shown 0.1 s after it.
            // Rows with -1 have nothing to wait for.
            Run(c.delay - 0.1);
            EXPECT_FALSE(Shown());
            Run(0.2);
            EXPECT_TRUE(Shown());
            EXPECT_EQ(controller->Hint()->CurrentAnimation(), "gun");
        }
        // The order matters: a respawn can schedule a new show, so StopHint comes after it. The
        // destroy event goes out while the item still exists, and only then is its object deleted.
        characters->Respawn();
        controller->StopHint();
        switcher->OnDestroyWeapon().Invoke();
        engine::Object::DestroyImmediate(&item->GetGameObject());
    }
}

// A knocked-out character shows no hint even when its timer runs out; the destroyed weapon's
// manipulations no longer reach the controller.
TEST_F(WeaponTutorialHintsTest, NoHintWhileKnockedOutNorFromADestroyedWeapon) {
    Game::Weapons::WeaponItem* item = Take();
    // Set directly, without the knock-out event, which would cancel the timer. The timer therefore
    // runs out, and the hint must be refused at that moment.
    characters->isKilled = true;
    Run(config->FirstShowDelay() + 0.1);
    EXPECT_FALSE(Shown());
    characters->isKilled = false;
    switcher->OnDestroyWeapon().Invoke();
    // The item's object is still alive, so its event can be raised. From a weapon in hand this
    // call would schedule the later delay.
    item->OnWeaponManipulationStarted.Invoke(false, false);
    EXPECT_FALSE(controller->IsScheduled());
}

// A weapon already in hand when the HUD is first made counts as just taken, and its manipulations
// reach the new controller.
TEST_F(WeaponTutorialHintsTest, AWeaponHeldBeforeTheFirstHudCountsAsTaken) {
    auto* item = Create(WeaponId)->AddComponent<Game::Weapons::WeaponItem>();
    item->Initialize(WeaponId, configs->WeaponsConfigsContainer()->GetConfig(WeaponId));
    // The weapon is active before the HUD is remade, and the test announces no new weapon
    // afterwards, so the new controller has to find it by itself.
    switcher->SetWeaponAsActive(item);
    hud->Drop();
    hud.reset();
    OpenHud();
    controller = hud->HintsController();
    ASSERT_NE(controller, nullptr);
    EXPECT_NEAR(controller->ScheduledDelay(), config->FirstShowDelay(), 0.05f) << "one frame ran";
    // Holding cancels the pending show, which proves that the new controller listens to this item.
    item->OnWeaponManipulationStarted.Invoke(true, true);
    EXPECT_FALSE(controller->IsScheduled());
    switcher->DestroyAllWeaponElements();
}

// Every hint type plays its own animation, and the hint's rig has each of them.
TEST_F(WeaponTutorialHintsTest, EveryHintTypePlaysItsAnimation) {
    const std::vector<std::pair<Ui::Tutorial::WeaponTutorialHintType, std::string>> table = {
        {Ui::Tutorial::WeaponTutorialHintType::Firearm, "gun"},
        {Ui::Tutorial::WeaponTutorialHintType::Explosive, "throw"},
        {Ui::Tutorial::WeaponTutorialHintType::Cold, "hammer"},
        {Ui::Tutorial::WeaponTutorialHintType::Launch, "select"},
        {Ui::Tutorial::WeaponTutorialHintType::Finger, "punch"},
        {Ui::Tutorial::WeaponTutorialHintType::Shake, "shake"},
        {Ui::Tutorial::WeaponTutorialHintType::Accelerometer, "accelerometer"},
    };
    // Equal sizes make the loop complete: a type added to the controller but not to this table
    // fails here.
    ASSERT_EQ(controller->HintData().size(), table.size());
    for (const auto& [type, name] : table) {
        SCOPED_TRACE(name);
        EXPECT_EQ(controller->HintData().at(type), std::vector<std::string>{name});
        // Played, not just looked up, so a name that the rig lacks would show.
        controller->Hint()->SetSkeletonAnimation({name});
        EXPECT_EQ(controller->Hint()->CurrentAnimation(), name);
    }
    // Several animations play in turn.
    controller->Hint()->SetSkeletonAnimation({"gun", "punch"});
    EXPECT_EQ(controller->Hint()->CurrentAnimation(), "gun");
    // At 1.1 s the first animation is over and the second is playing; at 2.1 s the list has
    // wrapped round to the first.
    Run(1.1);
    EXPECT_EQ(controller->Hint()->CurrentAnimation(), "punch");
    Run(1.0);
    EXPECT_EQ(controller->Hint()->CurrentAnimation(), "gun");
}

}  // namespace
}  // namespace HudTests
