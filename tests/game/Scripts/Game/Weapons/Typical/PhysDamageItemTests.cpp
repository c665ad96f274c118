/*
 * Checks what a physical damage item does on contact: effect, deactivation, damage, launchers,
 * cooldown and binding. Most tests build a bullet from a weapon record made of a few thresholds,
 * set its speed, call its trigger entry directly and compare the journal, a shared list of text
 * lines written by the logging helpers, with the expected lines in order. The journal is therefore
 * cleared wherever setup lines would mix with the ones under test. One test uses real falling
 * crates instead, and the last one checks how damage tables are validated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/storage/ContentException.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Game/Weapons/Typical/Launchers/SpawnRotatedObjectLauncher.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamageItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysDamagePointContactItem.h"
#include "game/Scripts/Game/Weapons/Typical/WeaponPhysPositionedDamageItem.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponRecordChecks.h"
#include "game/Scripts/Game/Weapons/WeaponItem.h"
#include "tests/game/Scripts/Game/Weapons/Typical/HitFixture.h"

namespace HitTests {
namespace {

using Game::Weapons::Typical::WeaponPhysDamageItem;

// The item with its effect hook written to the journal.
class FxItem final : public engine::ComponentT<FxItem, WeaponPhysDamageItem> {
protected:
    // Writes the line in place of the real effect and does not call the base version, so the
    // journal shows when the effect is due and for which layer. The contact point is left out of
    // the line.
    void PlayFx(int layer, const engine::Vector2& /*point*/) override {
        Write("fx " + engine::LayerMask::LayerToName(layer));
    }
};

// The fields are filled by position in the tests, so their order matters: {5, 0, 3, 10, 1} means
// damage from speed 5, no cooldown, effect from speed 3, deactivation from speed 10 and a chance
// of 1. With the default chance of 0 a bullet does not deactivate, whatever its speed.
struct Thresholds {
    float damageSpeed = 5.0f;
    float cooldown = 0.0f;
    float fxSpeed = 3.0f;
    float deactivationSpeed = 10.0f;
    float chance = 0.0f;
};

class PhysDamageItemTest : public HitFixture {
protected:
    // A weapon whose damage setup takes "Tobble" and whose other setup takes "Tobble" and "Ground" (so
    // a contact that reached it would show), deactivating to "IgnoreWeapon".
    static std::shared_ptr<WeaponConfig> Record(const Thresholds& s) {
        // A mask has one bit for each layer, so the layer number is shifted into place. The other
        // mask contains the bit of "Tobble" as well, which means that only the order of the setups
        // keeps such a contact away from it.
        const unsigned tobble = 1u << Layer("Tobble");
        const unsigned other = tobble | (1u << Layer("Ground"));
        // Doubled braces come out as single ones in the JSON, and the numbered places take the
        // arguments in order, with {7} as the other mask. The other setup gets an effect speed of
        // 100, so the slower contacts in these tests produce no effect line through it.
        return Weapon(engine::Format(
            R"({{"damageConfig": {{"damageValue": 10, "physicsDamageData": {{"damageSpeed": {0},)"
            R"( "damageRepeatedCooldown": {1}, "damageHitSetup": {{"mask": {2}, "fxSpeed": {3},)"
            R"( "deactivationSpeed": {4}, "deactivationChance": {5}, "deactivationLayer": {6}}},)"
            R"( "otherHitSetup": {{"mask": {7}, "fxSpeed": 100}}}}}}}})",
            s.damageSpeed, s.cooldown, tobble, s.fxSpeed, s.deactivationSpeed, s.chance,
            Layer("IgnoreWeapon"), other));
    }

    // Creates the gun on first use and returns the same one afterwards, so the bullets of a test
    // share one weapon and a test can change the gun before it binds an item.
    Game::Weapons::WeaponItem& Gun() {
        if (gun == nullptr) {
            gun = Create("Gun")->AddComponent<Game::Weapons::WeaponItem>();
            gun->Initialize("Gun", nullptr);
        }
        return *gun;
    }

    // A bullet with a trigger contact point, a blood handler and the three logging launcher lists,
    // bound to the gun with the record.
    template <class Item = FxItem>
    Item& Bullet(const Thresholds& setup, bool bind = true) {
        engine::GameObject* object = Body("Bullet", "Weapon", {0.0f, 3.0f});
        auto* item = object->AddComponent<Item>();
        item->defaultContactPoint = &Create("Tip", &object->GetTransform())->GetTransform();
        item->bloodSettingsHandler = object->AddComponent<Game::Weapons::Blood::WeaponBloodSettingsHandler>();
        item->startLaunchers.Add(std::make_unique<LoggingLauncher>("start"));
        item->damageHitLaunchers.Add(std::make_unique<LoggingLauncher>("hit"));
        // The empty entry stands ahead of the real launcher on purpose: the list has to pass over
        // it and still reach "other".
        item->otherHitLaunchers.AddEmpty();
        item->otherHitLaunchers.Add(std::make_unique<LoggingLauncher>("other"));
        item->OnInteract().Add([](Game::Weapons::Typical::IPhysDamageItem*) { Write("interact"); });
        RunFrame();
        // A test passes false when it adds launchers of its own before binding, or when it needs
        // an item that was never bound.
        if (bind) {
            item->Initialize(&Gun(), Record(setup));
        }
        // Binding already writes lines for initialising the launchers and for launching the start
        // list. They are removed here so that a test sees only what its contacts cause.
        journal.clear();
        return *item;
    }

    // The layer name serves as the object's name too. The receiver on it writes the lines that
    // show whether damage arrived.
    engine::Collider2D& Target(const char* layer) {
        engine::GameObject* object = Body(layer, layer, {4.0f, 3.0f}, true);
        object->AddComponent<LoggingReceiver>();
        return *object->GetComponent<engine::BoxCollider2D>();
    }

    // A trigger contact at the bullet's speed.
    static void Touch(WeaponPhysDamageItem& item, engine::Collider2D& target, float speed) {
        // The item judges a contact by the speed of its own body, so the velocity must be set
        // before the call. No physics step runs in between, which keeps the speed exactly at the
        // value given.
        item.rigidbody->SetVelocity({speed, 0.0f});
        item.TriggerEnter2D(target, nullptr);
    }

    Game::Weapons::WeaponItem* gun = nullptr;
};

TEST_F(PhysDamageItemTest, ContactTableOfEffectDeactivationAndDamage) {
    // These are the seven lines of a contact that does damage, in order. The {0} is filled with
    // the contact speed, and the lines without a placeholder pass through formatting unchanged.
    const Journal damaged = {"launch hit", "phys Gun {0}",    "phys mark Gun",   "blood Gun handler",
                             "interact",   "trigger applied", "trigger detected"};
    struct Row {
        const char* what;
        float speed;
        Thresholds thresholds;
        Journal expected;
        bool deactivated;
    };
    // Takes the lines expected before the damage by value and appends the seven damage lines, so
    // each row gets a list of its own.
    auto with = [&](Journal head, float speed) {
        for (const std::string& line : damaged) {
            head.push_back(engine::Format(line, speed));
        }
        return head;
    };
    // The thresholds are tested separately. At speed 4 with {5, 0, 3, 10, 1} the effect plays
    // because 4 is above 3, but there is no damage below 5. At the same speed with {5, 0, 5, 3, 1}
    // the effect is missing and the item deactivates, since 4 is above 3. At 12 with a
    // deactivation speed of 10 all three happen, and the damage still comes after the
    // deactivation.
    const Row rows[] = {
        {"fast enough: effect and damage", 6.0f, {5, 0, 3, 10, 1}, with({"fx Tobble"}, 6.0f), false},
        {"too slow to damage: effect only, other setup untried",
         4.0f,
         {5, 0, 3, 10, 1},
         {"fx Tobble"},
         false},
        {"too slow to damage but deactivates", 4.0f, {5, 0, 5, 3, 1}, {"deactivated (none)"}, true},
        {"below every threshold", 2.0f, {5, 0, 3, 10, 1}, {}, false},
        {"hard hit: effect, deactivation, then the damage",
         12.0f,
         {5, 0, 3, 10, 1},
         with({"fx Tobble", "deactivated (none)"}, 12.0f),
         true},
        {"chance 0 never deactivates", 12.0f, {5, 0, 3, 10, 0}, with({"fx Tobble"}, 12.0f), false},
    };
    // One target serves all rows, while each row gets a new bullet, because deactivation stays on
    // the item.
    engine::Collider2D& part = Target("Tobble");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FxItem& item = Bullet(row.thresholds);
        Touch(item, part, row.speed);
        EXPECT_EQ(journal, row.expected);
        EXPECT_EQ(item.isDeactivated, row.deactivated);
        EXPECT_EQ(item.GetGameObject().Layer(), Layer(row.deactivated ? "IgnoreWeapon" : "Weapon"));
        journal.clear();
        // A speed of 20 is above every threshold in the table, so silence after a deactivation
        // cannot be due to a slow contact. The rows that stay active may write lines here, and
        // those are not checked.
        Touch(item, part, 20.0f);
        if (row.deactivated) {
            EXPECT_TRUE(journal.empty()) << "a deactivated item ignores every later contact";
        }
        // The frame after the call lets the destruction take effect, so the old bullet is gone
        // before the next row creates its own at the same place.
        engine::Object::Destroy(&item.GetGameObject());
        RunFrame();
    }
}

TEST_F(PhysDamageItemTest, OtherLayersReachTheOtherSetupAndUnmaskedOnesNothing) {
    // The default thresholds are enough, because "Ground" is only in the other mask and "Walls" is
    // in neither. The 200 used for "Walls" is above every speed in the record, so the mask alone
    // accounts for the silence.
    FxItem& item = Bullet({});
    Touch(item, Target("Ground"), 6.0f);
    EXPECT_EQ(journal, (Journal{"launch other"}));  // its effect needs 100
    journal.clear();
    Touch(item, Target("Walls"), 200.0f);
    EXPECT_TRUE(journal.empty());
}

// The hit launchers that spawn at a transform spawn at the contacted object; the point-contact
// launchers also at the contact point (for a trigger, the item's contact point).
TEST_F(PhysDamageItemTest, SpawningHitLaunchersSpawnAtTheContactedObjectAndTheContactPoint) {
    using Game::Weapons::Typical::Launchers::SpawnRotatedObjectLauncher;
    engine::Templates::Register("T/Splash", [](engine::GameObject&) {});
    // Makes a launcher that spawns the empty template. The flag is the only difference: false is
    // used for spawning at the contacted object, true for spawning at the contact position.
    auto spawner = [](bool byPosition) {
        auto launcher = std::make_unique<SpawnRotatedObjectLauncher>();
        launcher->spawnTemplate = engine::AssetRef<engine::GameObject>("T/Splash");
        launcher->spawnByPosition = byPosition;
        return launcher;
    };
    // The bullet is left unbound so that the spawning launchers can join the lists first. The
    // later Initialize call then covers them together with the logging ones.
    auto& item = Bullet<Game::Weapons::Typical::WeaponPhysDamagePointContactItem>({}, false);
    // The contact point is moved to a place that differs from both the bullet and the target, so a
    // launcher that took the wrong position would fail the comparison.
    item.defaultContactPoint->SetPosition({0.5f, 3.25f, 0.0f});
    // The list takes ownership of the launcher, and the pointer it hands back is only for looking
    // at it later. It is valid as long as the item exists.
    auto* atObject = item.damageHitLaunchers.Add(spawner(false));
    auto* atPoint = item.damageHitContactLaunchers.Add(spawner(true));
    auto* otherAtObject = item.otherHitContactLaunchers.Add(spawner(false));
    item.Initialize(&Gun(), Record({}));
    engine::Collider2D& part = Target("Tobble");
    part.GetTransform().SetPosition({4.0f, 2.5f, 0.0f});
    Touch(item, part, 6.0f);

    // Where the launcher's object was spawned; none is far away.
    auto at = [](const SpawnRotatedObjectLauncher* launcher) {
        const engine::GameObject* spawned = launcher->SpawnedObject();
        return spawned != nullptr ? spawned->GetTransform().Position()
                                  : engine::Vector3(-99.0f, -99.0f, -99.0f);
    };
    EXPECT_EQ(at(atObject), engine::Vector3(4.0f, 2.5f, 0.0f));
    EXPECT_EQ(at(atPoint), engine::Vector3(0.5f, 3.25f, 0.0f));
    EXPECT_EQ(item.contactPosition, engine::Vector2(0.5f, 3.25f));
    EXPECT_EQ(otherAtObject->SpawnedObject(), nullptr) << "not an other-layer contact";

    engine::Collider2D& ground = Target("Ground");
    ground.GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    // The same item now meets the other layer, and only this second contact makes the launcher of
    // the other list spawn, at the ground object's position of (-2, 1).
    Touch(item, ground, 6.0f);
    EXPECT_EQ(at(otherAtObject), engine::Vector3(-2.0f, 1.0f, 0.0f));
}

TEST_F(PhysDamageItemTest, CooldownIgnoresEveryContactUntilItEnds) {
    // The cooldown is 0.5 s. The second contact comes 0.2 s after the first and is dropped, the
    // third comes after 0.6 s and counts again. The deactivation speed of 100 and the chance of 0
    // keep deactivation out of the test.
    FxItem& item = Bullet({5, 0.5f, 3, 100, 0});
    engine::Collider2D& part = Target("Tobble");
    Touch(item, part, 6.0f);
    EXPECT_TRUE(item.isRepeatedCooldownActive);
    journal.clear();
    Run(0.2);
    Touch(item, part, 6.0f);
    EXPECT_TRUE(journal.empty()) << "not even the effect";
    Run(0.4);
    Touch(item, part, 6.0f);
    // Eight lines are one effect line and the seven damage lines of a full contact.
    EXPECT_EQ(journal.size(), 8u);
}

TEST_F(PhysDamageItemTest, TriggersNeedBodyAndContactPointAndUnboundItemsWarnOnce) {
    FxItem& item = Bullet({});
    // A trigger reports no contact points of its own, so without the item's point there is no
    // position to work with and the contact is dropped, although 6 is fast enough for damage.
    item.defaultContactPoint = nullptr;
    engine::Collider2D& part = Target("Tobble");
    Touch(item, part, 6.0f);
    EXPECT_TRUE(journal.empty());

    FxItem& unbound = Bullet({}, false);
    // The capture starts after both bullets exist, so it counts only messages caused by the two
    // contacts. Two contacts and one message show that the warning is not repeated.
    engine::ScopedLogCapture capture;
    Touch(unbound, part, 6.0f);
    Touch(unbound, part, 6.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(capture->Count(), 1u);
    EXPECT_TRUE(capture->Contains("before the item was bound"));
}

TEST_F(PhysDamageItemTest, LaunchersAreInitialisedOnceStartLaunchedMirroredAndDroppedWithTheItem) {
    // Must be set before the item is bound, because binding launches the start list at once and
    // the mirrored launch depends on this flag.
    Gun().IsReverted = true;
    // The item is put together by hand here, since Bullet() clears the journal after binding and
    // would remove the very lines this test compares.
    engine::GameObject* object = Body("Bullet", "Weapon", {0.0f, 3.0f});
    auto* item = object->AddComponent<FxItem>();
    item->startLaunchers.Add(std::make_unique<LoggingLauncher>("start"));
    item->damageHitLaunchers.Add(std::make_unique<LoggingLauncher>("hit"));
    item->otherHitLaunchers.Add(std::make_unique<LoggingLauncher>("other"));
    item->Initialize(&Gun(), Record({}));
    // The start list is initialised and launched before the two hit lists are initialised. The
    // lines have to appear in this order.
    EXPECT_EQ(journal, (Journal{"init start", "launch start mirrored", "init hit", "init other"}));
    journal.clear();
    engine::Object::Destroy(object);
    RunFrame();
    EXPECT_EQ(journal, (Journal{"drop start", "drop hit", "drop other"}));
}

TEST_F(PhysDamageItemTest, ACopiedItemHasItsOwnLaunchersOnItsOwnObjects) {
    engine::GameObject* object = Create("Template");
    engine::GameObject* muzzle = Create("Muzzle", &object->GetTransform());
    auto* item = object->AddComponent<WeaponPhysDamageItem>();
    // The launcher is pointed at a child of the template, which gives the copy a reference that
    // has to be moved over to its own child.
    item->damageHitLaunchers.Add(std::make_unique<LoggingLauncher>("hit"))->target = &muzzle->GetTransform();
    engine::GameObject* copy = engine::Object::Instantiate(object);
    auto* copied = copy->GetComponent<WeaponPhysDamageItem>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->damageHitLaunchers.Items().size(), 1u);
    const auto* launcher = dynamic_cast<LoggingLauncher*>(copied->damageHitLaunchers.Items()[0].get());
    ASSERT_NE(launcher, nullptr);
    EXPECT_NE(launcher, item->damageHitLaunchers.Items()[0].get());
    // The copied launcher must aim at the first child of the copy. If it still pointed at the
    // template's muzzle, the copy would launch from another object.
    EXPECT_EQ(launcher->target.Get(), copy->GetTransform().GetChild(0));
}

// Real contacts: a crate dropped on a receiver from two heights; only the higher fall is fast enough
// (about 2.4 against 7.7 units per second for a damage speed of 5).
TEST_F(PhysDamageItemTest, ACrateDroppedOnAReceiverDamagesOnlyFromHighEnough) {
    engine::GameObject* target = Body("Target", "Tobble", {4.0f, 0.25f}, true);
    target->AddComponent<LoggingReceiver>();
    for (const auto& [height, damages] : {std::pair{0.3f, false}, std::pair{3.0f, true}}) {
        SCOPED_TRACE(height);
        engine::GameObject* crate = Body("Crate", "Default", {4.0f, 0.5f + height});
        // The crate has to fall by itself for a real collision, so it gets normal gravity.
        crate->GetComponent<engine::Rigidbody2D>()->SetGravityScale(1.0f);
        auto* item = crate->AddComponent<Game::Weapons::Typical::WeaponPhysPositionedDamageItem>();
        // The sender passes collision events on to the item, which is how a real contact reaches
        // it in this test.
        crate->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
            engine::Ref<Common::Physics2D::ICollision2DEnter>(item)};
        // Effect and deactivation speeds of 100 are far above what the fall reaches, so the
        // journal holds only the lines of the damage.
        item->Initialize(&Gun(), Record({5, 0, 100, 100, 0}));
        journal.clear();
        Run(1.5);
        std::vector<std::string> heads;
        for (const std::string& line : journal) {
            // Keeps the first two words of a line, because a real fall gives a speed that cannot
            // be compared as exact text. In a line with a single word the inner search finds
            // nothing, adding 1 wraps its result round to 0, the outer search fails too and the
            // whole line is kept.
            heads.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
        }
        if (damages) {
            ASSERT_EQ(heads, (Journal{"phys Gun", "positioned mark", "blood Gun", "applied"}));
            EXPECT_NEAR(item->damagePosition.y, 0.5f, 0.05f);  // on the receiver's top face
        } else {
            EXPECT_TRUE(journal.empty());
        }
        // The crate is removed before the next one is dropped, or the second would land on the
        // first instead of on the receiver.
        engine::Object::Destroy(crate);
        RunFrame();
    }
}

// The stepped tables are walked up to the first key above the coefficient: a record whose keys do not
// ascend is refused when the records are checked.
TEST_F(PhysDamageItemTest, DamageTablesMustAscendInStoredOrder) {
    using Game::Weapons::Utils::WeaponRecordChecks;
    const auto ascending = Weapon(R"({"damageConfig": {"damageValuesBySpeed": {"list": [
        {"key": 10, "value": 5}, {"key": 20, "value": 8}, {"key": 40, "value": 12}]}}})");
    EXPECT_NO_THROW(WeaponRecordChecks::CheckWeapon("Ascending.json", *ascending));
    // With the key 20 stored first, a coefficient of 15 would stop the walk at that entry, and the
    // entry for 10 behind it would never be reached.
    const auto unordered = Weapon(R"({"damageConfig": {"damageValuesByForce": {"list": [
        {"key": 20, "value": 8}, {"key": 10, "value": 5}]}}})");
    // The exception is caught by hand because the test also reads its text, which has to name the
    // table at fault. Reaching the line after the check means that the record was accepted, and
    // that fails the test.
    try {
        WeaponRecordChecks::CheckWeapon("Unordered.json", *unordered);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentException& error) {
        EXPECT_NE(std::string(error.what()).find("damageConfig.damageValuesByForce"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace HitTests
