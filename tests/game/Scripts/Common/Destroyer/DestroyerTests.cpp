#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/Pool.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Pool/PoolManager.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/Destroyer/CommonSceneObjectDestroyer.h"
#include "game/Scripts/Common/Destroyer/CrackSceneObjectDestroyer.h"
#include "game/Scripts/Common/Destroyer/WeaponBulletDestroyer.h"
#include "game/Scripts/Common/Physics2D/Collision2DEnterSender.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace {

using namespace Common::Destroyer;
using Game::GameServices::CharacterServices::ICharacterService;
using Modules::General::HelperClasses::Pool;
using Modules::General::HelperClasses::PoolManager;

// The knock-out as the destroyers see it.
class CharacterStandIn final : public ICharacterService {
public:
    SpawnedEvent& OnCharacterSpawned() override { return spawned; }
    KilledEvent& OnTobbleKilled() override { return killed; }
    bool IsKilled() const override { return killedNow; }
    using ICharacterService::IsFatalityPlaying;
    // Declaring this override would hide the base class's other overloads of the name; the
    // using-declaration above keeps them callable.
    bool IsFatalityPlaying() const override { return fatality; }

    // Handed out by reference above, so a test that invokes this event or the next one reaches the
    // handlers the destroyers have added.
    SpawnedEvent spawned;
    KilledEvent killed;
    bool killedNow = false;
    bool fatality = false;
};

// A plain global, because the cracks create the effect objects and a test holds no pointer to
// them. SetUp resets it for each test.
int crackEffects = 0;

class CrackEffectCounter final : public engine::ComponentT<CrackEffectCounter> {
public:
    // Counts every instance that wakes, including the template a test builds, so a test has to
    // reset the counter after making the template.
    void Awake() override { ++crackEffects; }
};

// The arena of the body suites (loops driven, floor on "Ground", walls on "Walls") with a character
// service stand-in in the hub and a fresh pool manager.
class DestroyerTest : public TobbleTests::TobbleFixture {
protected:
    using Services = Modules::General::Services;

    void SetUp() override {
        TobbleFixture::SetUp();
        // Registers the fixture's own instance, so a test can change what the destroyers see
        // through character while they are running.
        Services::CreateServiceSingleton<ICharacterService, CharacterStandIn>(character);
        crackEffects = 0;
    }
    void TearDown() override {
        Basement::GameState::Forget();
        TobbleFixture::TearDown();
    }

    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 49.999 gives 50 frames
    // where plain truncation would give 49.
    static void Run(double seconds) { RunFrames(static_cast<int>(seconds / DefaultDelta + 0.5)); }

    template <class T>
    T* Destroyer(const char* name, engine::Vector2 position = {0.0f, 3.0f}) {
        engine::GameObject* object = Create(name);
        object->GetTransform().SetPosition(engine::Vector3(position.x, position.y, 0.0f));
        // The object is already active here, so the component wakes before the caller can set its
        // fields. Tests that need a setting on waking use a copy or an inactive object instead.
        return object->AddComponent<T>();
    }

    // A dynamic box whose collisions are relayed to the receiver.
    static engine::GameObject* FallingBox(engine::GameObject* object,
                                          Common::Physics2D::ICollision2DEnter* receiver) {
        object->AddComponent<engine::Rigidbody2D>();
        // The box reaches 0.2 from its centre, which the starting heights in the tests take into
        // account.
        object->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        object->AddComponent<Common::Physics2D::Collision2DEnterSender>()->collisions = {
            engine::Ref<Common::Physics2D::ICollision2DEnter>(receiver)};
        return object;
    }

    engine::GameObject* Target(const char* layer, engine::Vector2 position) {
        // The target is 0.4 high, so its upper face lies 0.2 above the given position.
        return Wall("Target", layer, position, {2.0f, 0.4f});
    }

    std::shared_ptr<CharacterStandIn> character = std::make_shared<CharacterStandIn>();
};

// --- delayed destruction ------------------------------------------------------------------------

TEST_F(DestroyerTest, ANewDelayReplacesThePendingOne) {
    auto* destroyer = Destroyer<CommonSceneObjectDestroyer>("Prop");
    // Tests false once the object is destroyed, so it can be read after the removal, when a plain
    // pointer would dangle.
    engine::Ref<engine::GameObject> prop(&destroyer->GetGameObject());
    destroyer->DestroySceneObject(2.0f);
    Run(1.0);
    destroyer->DestroySceneObject(5.0f);
    Run(4.9);
    EXPECT_TRUE(prop);  // 5.9 s in: the first delay would have ended long ago
    // The second call came at 1 s and asked for 5 s, so the end is due at 6 s, between the 5.9 s
    // checked above and the 6.1 s reached here.
    Run(0.2);
    EXPECT_FALSE(prop);
}

TEST_F(DestroyerTest, TheCallbackComesBeforeTheDestructionAndNeverWithoutADelay) {
    struct Case {
        float delay;
        bool calledBack;
    };
    for (const Case& c : {Case{0.0f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.delay);
        auto* destroyer = Destroyer<CommonSceneObjectDestroyer>("Prop");
        engine::Ref<engine::GameObject> prop(&destroyer->GetGameObject());
        std::vector<std::string> order;
        destroyer->OnPreDestroySceneObject +=
            [&order](engine::GameObject* object) { order.push_back("pre " + object->Name()); };
        destroyer->delay = c.delay;
        // This overload takes its wait from the delay field. With a delay of 0 the callback is
        // dropped, though the pre-destroy event is still raised.
        destroyer->DestroySceneObject([&order] { order.push_back("callback"); });
        // The extra 0.1 s leaves a few frames for the removal itself, which the zero-delay case
        // needs as well.
        Run(c.delay + 0.1);
        EXPECT_FALSE(prop);
        const std::vector<std::string> expected = c.calledBack
                                                      ? std::vector<std::string>{"callback", "pre Prop"}
                                                      : std::vector<std::string>{"pre Prop"};
        EXPECT_EQ(order, expected);
    }
}

TEST_F(DestroyerTest, AFailedStartIsLoggedAndDestroyingTheDestroyerCancelsWhatIsPending) {
    auto* orphan = Destroyer<CommonSceneObjectDestroyer>("Orphan");
    // Without a target the start fails. The failure goes to the log and must not reach the caller.
    orphan->destroyObj = nullptr;
    EXPECT_NO_THROW(orphan->DestroySceneObject(0.0f));
    EXPECT_TRUE(log->Contains("[BaseSceneObjectDestroyer]"));

    engine::GameObject* target = Create("Target");
    auto* destroyer = Destroyer<CommonSceneObjectDestroyer>("Holder");
    // The destroyer sits on one object and removes another, so the two can end separately.
    destroyer->destroyObj = &target->GetTransform();
    engine::Ref<engine::GameObject> kept(target);
    destroyer->DestroySceneObject(0.5f);
    // Destroying the holder during the 0.5 s wait drops the pending removal, so the target is
    // still there after 1 s.
    engine::Object::Destroy(&destroyer->GetGameObject());
    Run(1.0);
    EXPECT_TRUE(kept);
}

// --- the common destroyer -----------------------------------------------------------------------

// Bounds: left -9, right 9 (camera half-width 10, wall offsets 1); offset (0.5, 0.5).
TEST_F(DestroyerTest, OnlyABoxWhollyOutsideTheArenaIsRemovedTwoFramesAfterItLeaves) {
    MakeSceneBounds(10.0f);
    struct Case {
        float x;
        bool removed;
    };
    // The inner edge of the box decides. At 9.4 it is 9.4 - 0.5 = 8.9, still inside the limit of
    // 9, while at 9.6 it is 9.1 and the box is wholly out. On the left, -9.6 + 0.5 = -9.1 lies
    // beyond -9.
    for (const Case& c : {Case{9.1f, false}, Case{9.4f, false}, Case{9.6f, true}, Case{-9.6f, true}}) {
        SCOPED_TRACE(c.x);
        engine::GameObject* object = Create("Spatter");
        object->GetTransform().SetPosition(engine::Vector3(c.x, 0.0f, 0.0f));
        // Kept inactive while the fields are filled in, because the first check runs as soon as
        // the object is activated.
        object->SetActive(false);
        auto* destroyer = object->AddComponent<CommonSceneObjectDestroyer>();
        destroyer->destroyOutOfScene = true;
        destroyer->destroyOnStart = true;  // the watch wins: no timed destruction
        destroyer->delay = 0.1f;
        destroyer->offset = {0.5f, 0.5f};
        engine::Ref<engine::GameObject> spatter(object);
        object->SetActive(true);
        EXPECT_EQ(object->ActiveSelf(), !c.removed);  // the first check runs at creation
        RunFrame();
        // An object outside has been switched off but still exists after one frame; it is
        // destroyed a little later.
        EXPECT_TRUE(spatter);
        // Longer than the 0.1 s delay, so a box still present also shows that destroyOnStart began
        // no timed removal.
        Run(0.5);
        EXPECT_EQ(static_cast<bool>(spatter), !c.removed);
        if (spatter) {
            engine::Object::Destroy(object);
            RunFrame();
        }
    }
}

TEST_F(DestroyerTest, AKnockOutRemovesAtOnceAndADestroyedDestroyerStopsListening) {
    auto* destroyer = Destroyer<CommonSceneObjectDestroyer>("Shell");
    destroyer->destroyOnTobbleDeath = true;
    // Awake ran before the flag was set: a copy wakes with it.
    engine::GameObject* copy = engine::Object::Instantiate(&destroyer->GetGameObject());
    // The original was needed only to carry the flag into the copy, and must not take part in the
    // knock-out below.
    engine::Object::Destroy(&destroyer->GetGameObject());
    engine::Ref<engine::GameObject> shell(copy);
    RunFrame();
    ASSERT_TRUE(shell);
    // One whose target is already gone logs and lets the handlers after it run.
    auto* stale = Destroyer<CommonSceneObjectDestroyer>("Stale");
    stale->destroyOnTobbleDeath = true;
    engine::GameObject* staleCopy = engine::Object::Instantiate(&stale->GetGameObject());
    engine::Object::Destroy(&stale->GetGameObject());
    engine::GameObject* gone = Create("Gone");
    auto* staleDestroyer = staleCopy->GetComponent<CommonSceneObjectDestroyer>();
    ASSERT_NE(staleDestroyer, nullptr);
    // The copy is pointed at an object that is destroyed next, so its knock-out handler runs with
    // no target.
    staleDestroyer->destroyObj = &gone->GetTransform();
    engine::Object::Destroy(gone);
    RunFrame();
    bool later = false;
    // Added after the destroyers' handlers, so it is reached only if the failing one doesn't break
    // off the event.
    character->killed += [&later](const std::string&, const auto&) { later = true; };
    character->killed.Invoke("Finger", nullptr);
    RunFrame();
    EXPECT_FALSE(shell);
    EXPECT_TRUE(later);
    EXPECT_TRUE(log->Contains("[CommonSceneObjectDestroyer]"));
    engine::Object::Destroy(staleCopy);
    RunFrame();
    // Drops the message from the first knock-out, so the check below sees only what the second one
    // logs.
    log->Clear();
    character->killed.Invoke("Finger", nullptr);  // the destroyed one no longer hears it
    EXPECT_FALSE(log->Contains("[CommonSceneObjectDestroyer]"));
}

TEST_F(DestroyerTest, TouchingTheNamedColliderRemovesAfterTheDelay) {
    struct Case {
        const char* watched;
        bool removed;
    };
    // The box lands on the floor in both cases. Just the collider that was named counts, so
    // watching the left wall leaves the box alone.
    for (const Case& c : {Case{"Floor", true}, Case{"LeftWall", false}}) {
        SCOPED_TRACE(c.watched);
        engine::GameObject* object = Create("Debris");
        object->GetTransform().SetPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
        auto* destroyer = object->AddComponent<CommonSceneObjectDestroyer>();
        destroyer->destroyOnCollision = true;
        destroyer->delay = 0.3f;
        destroyer->colliderObject =
            engine::GameObject::Find(c.watched)->GetComponent<engine::BoxCollider2D>();
        FallingBox(object, destroyer);
        engine::Ref<engine::GameObject> debris(object);
        // The lower edge starts 0.8 m above the floor, a fall of about 0.4 s. With the 0.3 s delay
        // the removal is due near 0.7 s, well within this run.
        Run(1.5);
        EXPECT_EQ(static_cast<bool>(debris), !c.removed);
        if (debris) {
            engine::Object::Destroy(object);
            RunFrame();
        }
    }
}

// --- cracking -----------------------------------------------------------------------------------

TEST_F(DestroyerTest, EveryExceededCrackRuleCracksAndAnAutomaticDestructionIsCancelled) {
    const engine::LayerMask ground = engine::LayerMask::GetMask({"Ground"});
    const engine::LayerMask walls = engine::LayerMask::GetMask({"Walls"});
    // Each rule pairs a layer mask with an impact speed to exceed, and effects is the number of
    // cracks expected from the whole list.
    struct Case {
        std::vector<DestroyOnCollisionSettings> rules;
        int effects;
    };
    // A drop of 2 m meets the floor at about 6 m/s.
    const std::vector<Case> cases = {
        {{{ground, 1.0f}}, 1},
        {{{ground, 1.0f}, {ground | walls, 2.0f}}, 2},  // overlapping rules crack twice
        {{{ground, 20.0f}}, 0},                         // too soft
        {{{walls, 1.0f}}, 0},                           // another layer
    };
    engine::GameObject* effect = Create("CrackEffect");
    effect->AddComponent<CrackEffectCounter>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Clears the count left by the template's own waking and by the case before.
        crackEffects = 0;
        engine::GameObject* object = Create("Vase");
        // The box reaches 0.2 below its centre, so starting at 2.2 gives the 2 m drop that the
        // speeds in the table rely on.
        object->GetTransform().SetPosition(engine::Vector3(0.0f, 2.2f, 0.0f));
        auto* destroyer = object->AddComponent<CrackSceneObjectDestroyer>();
        destroyer->destroySettings = cases[i].rules;
        destroyer->destroyObj = &object->GetTransform();
        destroyer->crackEffectTemplate = effect;
        destroyer->autoDestroyAfterDelay = true;
        // Longer than the 1.5 s run, so a vase that is gone by the check was removed by a crack
        // and not by the timer.
        destroyer->delay = 5.0f;
        FallingBox(object, destroyer);
        engine::Ref<engine::GameObject> vase(object);
        Run(1.5);
        EXPECT_EQ(crackEffects, cases[i].effects);
        // The vase goes exactly when at least one rule cracked it; a rule that didn't apply leaves
        // it whole.
        EXPECT_EQ(static_cast<bool>(vase), cases[i].effects == 0);
        if (vase) {
            engine::Object::Destroy(object);
            RunFrame();
        }
    }
}

TEST_F(DestroyerTest, AnUncrackedItemGoesByItselfAfterTheDelayOfUnscaledTime) {
    auto* destroyer = Destroyer<CrackSceneObjectDestroyer>("Vase");
    destroyer->autoDestroyAfterDelay = true;
    destroyer->delay = 0.5f;
    destroyer->destroyObj = &destroyer->GetTransform();
    // The copy wakes with the automatic removal already switched on, which the original did not.
    engine::GameObject* copy = engine::Object::Instantiate(&destroyer->GetGameObject());
    engine::Object::Destroy(&destroyer->GetGameObject());
    engine::Ref<engine::GameObject> vase(copy);
    Run(0.4);
    EXPECT_TRUE(vase);
    // The total is now 0.6 s, past the 0.5 s delay that had not yet run out at 0.4 s.
    Run(0.2);
    EXPECT_FALSE(vase);
}

// --- bullets ------------------------------------------------------------------------------------

TEST_F(DestroyerTest, ARicochetingBulletSurvivesAllButTheCharacterAndTheMaskedLayers) {
    struct Case {
        bool ricochet;
        const char* layer;
        const char* masked;
        bool removed;
    };
    // Outside a ricochet the wall removes the bullet. In a ricochet the same wall spares it unless
    // its layer is in the mask, while the "Tobble" layer removes it even when the mask names
    // another.
    for (const Case& c : {Case{false, "Walls", "Water", true}, Case{true, "Walls", "Water", false},
                          Case{true, "Walls", "Walls", true}, Case{true, "Tobble", "Water", true}}) {
        SCOPED_TRACE(std::string(c.layer) + (c.ricochet ? " in ricochet" : ""));
        engine::GameObject* target = Target(c.layer, {0.0f, 3.0f});
        engine::GameObject* object = Create("Bullet");
        // Activated only after the destroyer and the collision relay are set up, so the bullet
        // starts its flight fully configured.
        object->SetActive(false);
        // The lower edge starts at 3.4 and the target's upper face is at 3.2, so the bullet falls
        // 0.2 m and hits in about 0.2 s, within the 0.5 s run.
        object->GetTransform().SetPosition(engine::Vector3(0.0f, 3.6f, 0.0f));
        auto* destroyer = object->AddComponent<WeaponBulletDestroyer>();
        // Far longer than the run, so a missing bullet was removed by the hit and not by its
        // lifetime.
        destroyer->delay = 10.0f;
        destroyer->destroyObj = &object->GetTransform();
        destroyer->immediatelyDestroyMask = engine::LayerMask::GetMask({c.masked});
        destroyer->SetInRicochet(c.ricochet);
        int hits = 0;
        destroyer->OnDestroyedByCollision += [&hits](const engine::Collision2D&) { ++hits; };
        FallingBox(object, destroyer);
        engine::Ref<engine::GameObject> bullet(object);
        object->SetActive(true);
        Run(0.5);
        EXPECT_EQ(static_cast<bool>(bullet), !c.removed);
        // The event belongs to the removal, not to the contact: a bullet that bounces on raises
        // nothing.
        EXPECT_EQ(hits, c.removed ? 1 : 0);
        // The next case puts its own target in the same place, so this one has to go first.
        engine::Object::Destroy(target);
        if (bullet) {
            engine::Object::Destroy(object);
        }
        RunFrame();
    }
}

// Adds a pool of bullets whose prototype has a lifetime of 0.5 s. The prototype stays inactive and
// is also the key by which the pool finds its group.
class PooledBulletTest : public DestroyerTest {
protected:
    void SetUp() override {
        DestroyerTest::SetUp();
        pool = PoolManager::Instance().MakePool("Bullets");
        original = Create("PistolBullet");
        original->SetActive(false);
        auto* destroyer = original->AddComponent<WeaponBulletDestroyer>();
        destroyer->moveToPool = true;
        destroyer->delay = 0.5f;
    }
    // As the weapon fires: take from the pool, hand the bullet its pool.
    WeaponBulletDestroyer* Fire() {
        engine::GameObject* bullet = pool->TakeSceneObject(original);
        bullet->SetActive(true);
        auto* destroyer = bullet->GetComponent<WeaponBulletDestroyer>();
        destroyer->Init(pool);
        return destroyer;
    }
    // Counts the bullets taken from the pool and not yet given back.
    std::size_t Working() { return pool->GetUnitGroup(original).WorkCount(); }

    std::shared_ptr<Pool> pool;
    engine::GameObject* original = nullptr;
};

TEST_F(PooledBulletTest, EveryTakeStartsTheLifetimeAgain) {
    WeaponBulletDestroyer* first = Fire();
    // Past the 0.5 s lifetime, so the bullet has gone back to the pool by itself.
    Run(0.6);
    EXPECT_EQ(Working(), 0u);
    WeaponBulletDestroyer* again = Fire();
    ASSERT_EQ(again, first);  // the same instance, reused
    Run(0.3);
    // At 0.3 s into the second flight the bullet is still out, so the new take got a full
    // lifetime.
    EXPECT_EQ(Working(), 1u);
    Run(0.3);
    EXPECT_EQ(Working(), 0u);  // returned again, though it never collided
    // Both shots used one instance; a second creation would make this 2.
    EXPECT_EQ(pool->CreatedCount(), 1);
}

TEST_F(PooledBulletTest, ABulletRemovedDuringAKnockOutIsDestroyedAndLeavesThePool) {
    struct Case {
        bool killed;
        bool fatality;
    };
    // Either state alone must be enough, so each case sets one flag and leaves the other false.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.killed ? "knocked out" : "fatality");
        character->killedNow = c.killed;
        character->fatality = c.fatality;
        WeaponBulletDestroyer* destroyer = Fire();
        int preDestroy = 0;
        destroyer->OnPreDestroySceneObject += [&preDestroy](engine::GameObject*) { ++preDestroy; };
        engine::Ref<engine::GameObject> bullet(&destroyer->GetGameObject());
        // With a flag set, this destroys the bullet instead of giving it back, and does so without
        // the pre-destroy event.
        destroyer->MoveToPool();
        RunFrame();
        EXPECT_FALSE(bullet);
        EXPECT_EQ(preDestroy, 0);
        // The destroyed bullet must also leave the group's working set, or the pool would wait for
        // an object that no longer exists.
        EXPECT_EQ(Working(), 0u);
        // Clears both flags so that the next bullet goes back to the pool in the normal way.
        character->killedNow = character->fatality = false;
        WeaponBulletDestroyer* next = Fire();  // a new instance, not the destroyed one
        ASSERT_NE(next, nullptr);
        next->MoveToPool();
        // The destroyed bullet is no longer counted: the number falls from 1 to 0 and the new
        // instance brings it back to 1. The second case starts with that returned instance and
        // goes through the same steps.
        EXPECT_EQ(pool->CreatedCount(), 1);
        RunFrame();
    }
}

}  // namespace
