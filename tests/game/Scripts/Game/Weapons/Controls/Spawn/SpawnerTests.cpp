/*
 * Checks the weapon spawners with small templates registered under "S/" names. The name of a made
 * object tells which template it came from, its Bound part counts how often it was initialised,
 * and the weapon id read from it shows whether the spawner passed its own on. Some spawners answer
 * inside the call, others need Updater::CustomUpdate or simulated time from Run, and RunFrame lets
 * components start and pending destructions finish. Warnings are looked up in the fixture's log,
 * and the weighted draw and the explosion seed the generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponDeactivationItemsSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponExplosionItemsSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsLauncherFromTouch.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponItemsSpawnByTouch.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponRandomPositionInBordersItemsSpawner.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponThrowItemLauncher.h"
#include "game/Scripts/Game/Weapons/Controls/Spawn/WeaponWhenAllElementsTouchedActivator.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponItemsLimiter.h"
#include "game/Scripts/Game/Weapons/ElementsLimit/WeaponLimitedItem.h"
#include "game/Scripts/Game/Weapons/IWeaponItemInitializable.h"
#include "game/Scripts/Game/Weapons/Touch/WeaponTouchLengthConverter.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponIdentifier.h"
#include "game/Scripts/Game/Weapons/Utils/WeaponInitializationUtils.h"
#include "tests/game/Scripts/Game/Weapons/WeaponControllers/ControllerFixture.h"

namespace ControllerTests {
namespace {

using namespace Game::Weapons::Controls::Spawn;
using Common::UpdaterSystem::Updater;
using Game::Weapons::ElementsLimit::WeaponItemsLimiter;

// A weapon part that counts the times it was bound.
class Bound final : public engine::ComponentT<Bound>, public Game::Weapons::IWeaponItemInitializable {
public:
    // Neither argument is read, so a binding is counted even if the spawner has no item or
    // configuration to hand over.
    void Initialize(
        Game::Weapons::WeaponItem*,
        const std::shared_ptr<Game::BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&)
        override {
        ++bound;
    }
    // The cases compare this with exactly 1, so binding an object twice fails just as leaving it
    // unbound does.
    int bound = 0;
};

// Registers the templates before each case and offers helpers to build a spawner, fill its
// template list and recognise what it made.
class SpawnerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        for (const char* name : {"S/A", "S/B", "S/C"}) {
            engine::Templates::Register(name, [](engine::GameObject& made) {
                made.AddComponent<Bound>();
                // Without gravity, a velocity read from a made object comes from the spawner's
                // push alone.
                made.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
            });
        }
        // Has no components of its own, so there is nothing to initialise; it leads spawners into
        // their paths for an unbound object.
        engine::Templates::Register("S/Bare", [](engine::GameObject&) {});
        // Carries no Bound part, so these objects do not add to a search for Bound.
        engine::Templates::Register("S/Limited", [](engine::GameObject& made) {
            made.AddComponent<Game::Weapons::ElementsLimit::WeaponLimitedItem>();
        });
    }
    void TearDown() override {
        Basement::GameState::Forget();
        ControllerFixture::TearDown();
    }

    // An object carrying the weapon id "Spawning" and the component.
    template <class T>
    T& Make(const std::string& name = "Spawner") {
        // The object is active while it is put together, so T is enabled inside AddComponent with
        // its default fields. A spawner that spawns on enable therefore runs before the caller can
        // set anything; a case that needs its fields in place first builds an inactive object
        // instead. The identifier goes on first so that it is already there at that moment.
        engine::GameObject* object = Create(name);
        object->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Spawning");
        return *object->AddComponent<T>();
    }
    // Keeps the order of the names, so entry i of the list is the template that an index i refers
    // to.
    static std::vector<engine::AssetRef<engine::GameObject>> Templates(std::vector<std::string> names) {
        std::vector<engine::AssetRef<engine::GameObject>> refs;
        for (auto& name : names) {
            refs.emplace_back(name);
        }
        return refs;
    }
    // Cuts the clone suffix: "A(Clone)" gives "A". A name without a bracket is kept whole, as
    // substr accepts npos as the length, and null gives "none".
    static std::string Kind(const engine::GameObject* made) {
        return made == nullptr ? "none" : made->Name().substr(0, made->Name().find('('));
    }
};

// Every spawner answers the forms its kind supports; the others are not implemented.
TEST_F(SpawnerTest, EachSpawnerSupportsOnlyItsForms) {
    auto& placed = Make<WeaponItemSpawner>();
    placed.spawnOnEnable = false;
    auto& byTouch = Make<WeaponItemsSpawnByTouch>();
    auto& launcher = Make<WeaponItemsLauncherFromTouch>();
    auto& thrower = Make<WeaponThrowItemLauncher>();
    const engine::Vector3 at;
    const auto pose = engine::Quaternion::Identity();
    engine::Transform* own = &placed.GetTransform();
    // The flags stand in the same order as the four calls in the loop.
    struct Row {
        IItemSpawner* spawner;
        bool revert, pose, touch, launch;
    };
    // The template lists are left empty, so a supported form may well produce nothing; only
    // whether it throws is compared.
    for (const Row& row : std::vector<Row>{{&placed, true, true, false, false},
                                           {&byTouch, false, true, true, false},
                                           {&launcher, true, false, false, true},
                                           {&thrower, false, true, false, false}}) {
        // A different exception fails either branch: the first accepts none at all and the second
        // only this type.
        const auto check = [](bool supported, const std::function<void()>& call, const char* form) {
            if (supported) {
                EXPECT_NO_THROW(call()) << form;
            } else {
                EXPECT_THROW(call(), engine::NotImplementedException) << form;
            }
        };
        // Calling through the interface keeps all four forms reachable, whichever of them the
        // concrete class declares itself.
        IItemSpawner* s = row.spawner;
        check(
            row.revert, [s] { s->Spawn(false); }, "Spawn(isRevert)");
        check(
            row.pose, [&] { s->Spawn(at, pose); }, "Spawn(position, rotation)");
        check(
            row.touch, [&] { s->SpawnObject(own, at); }, "SpawnObject");
        check(
            row.launch, [&] { s->Spawn(own); }, "Spawn(launchTransform)");
    }
}

// In order, three templates come as 0, 1, 2, 0, 1; each is tagged with the spawner's weapon and
// bound; at a pose an object without an initialisable part is logged and stays.
TEST_F(SpawnerTest, SpawnByTouchGoesInOrderAndLogsAnUnboundObject) {
    auto& spawner = Make<WeaponItemsSpawnByTouch>();
    spawner.spawnObjects = Templates({"S/A", "S/B", "S/C"});
    std::vector<std::string> kinds;
    // Five spawns over three templates go round once and start again: i = 3 gives A and i = 4
    // gives B.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* made = spawner.Spawn(engine::Vector3(), engine::Quaternion::Identity());
        kinds.push_back(Kind(made));
        EXPECT_EQ(made->GetComponent<Bound>()->bound, 1);
        // The templates carry no identifier of their own, so the id found here was handed on by
        // the spawner.
        EXPECT_EQ(Game::Weapons::Utils::WeaponInitializationUtils::GetWeaponIdentifier(made->GetTransform()),
                  "Spawning");
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
    // The list shrinks to one entry after five spawns, so a place remembered from the longer list
    // must still lead to a valid entry.
    spawner.spawnObjects = Templates({"S/Bare"});
    engine::GameObject* bare = spawner.Spawn(engine::Vector3(), engine::Quaternion::Identity());
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log->Contains("Not available IWeaponItemInitializable on " + bare->Name()));
}

// Weights 1 and 3 pick the second template three times as often; weights that do not cover every
// template give a uniform draw.
TEST_F(SpawnerTest, ThrowLauncherWeightsTheDrawOnASeededGenerator) {
    auto& thrower = Make<WeaponThrowItemLauncher>();
    thrower.itemTemplateVariants = Templates({"S/A", "S/B"});
    const auto ratio = [&thrower] {
        // Seeding inside the lambda starts each measurement from the same sequence, so the ratios
        // repeat from run to run and do not depend on each other.
        engine::Random::InitState(1234);
        int counts[2] = {0, 0};
        for (int i = 0; i < 4000; ++i) {
            // With two templates the index has to be 0 or 1; counts has no room for more.
            ++counts[thrower.PickIndex()];
        }
        // Converted before dividing, since whole numbers would cut a ratio of 2.9 down to 2.
        return static_cast<float>(counts[1]) / static_cast<float>(counts[0]);
    };
    // A quarter of 4000 draws should go to the first template and three quarters to the second,
    // about 1000 to 3000; the tolerance covers the scatter.
    thrower.itemWeights = {1.0f, 3.0f};
    EXPECT_NEAR(ratio(), 3.0f, 0.3f);
    // One weight for two templates is not enough, so the weight is ignored and both come up about
    // 2000 times.
    thrower.itemWeights = {1.0f};
    EXPECT_NEAR(ratio(), 1.0f, 0.15f);
}

// The placed spawner: nothing but a warning without templates; a mirrored spawn ignoring the
// transform's rotation turns by 180 degrees; spawns on enable; on destruction it spawns once (and
// clears nothing) or clears what it made.
TEST_F(SpawnerTest, PlacedSpawnerWarnsMirrorsSpawnsOnEnableAndClearsOnDestroy) {
    auto& empty = Make<WeaponItemSpawner>("Empty");
    EXPECT_TRUE(log->Contains(WeaponItemSpawner::EmptyVariantsWarning)) << "the spawn on enable warns";
    // Removes the warning given on enable, so that only the explicit Spawn below can satisfy the
    // next check.
    log->Clear();
    EXPECT_EQ(empty.Spawn(true), nullptr);
    EXPECT_TRUE(log->Contains(WeaponItemSpawner::EmptyVariantsWarning));

    engine::GameObject* holder = Create("Holder");
    // Kept inactive until the template and the flags are set, because enabling it already spawns.
    holder->SetActive(false);
    holder->GetTransform().SetPosition(engine::Vector3(2.0f, 1.0f, 0.0f));
    holder->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    auto* spawner = holder->AddComponent<WeaponItemSpawner>();
    spawner->spawnObjectVariants = Templates({"S/A"});
    spawner->ignoreTransformRotation = true;
    spawner->clearOnDestroy = true;
    holder->SetActive(true);  // spawns on enable, before any weapon bound it
    ASSERT_EQ(spawner->SpawnedObjects().size(), 1u);
    engine::GameObject* mirrored = spawner->Spawn(true);
    ASSERT_NE(mirrored, nullptr);
    // The holder's 30 degrees are left out, so only the half turn of the mirrored spawn remains.
    // The position is still taken from the holder.
    EXPECT_NEAR(std::fabs(mirrored->GetTransform().Rotation().EulerAngles().z - 180.0f), 0.0f, 1e-3f);
    EXPECT_EQ(mirrored->GetTransform().Position(), engine::Vector3(2.0f, 1.0f, 0.0f));
    spawner->ignoreTransformRotation = false;
    // With the rotation respected the two add up: 30 + 180 = 210.
    EXPECT_NEAR(spawner->Spawn(true)->GetTransform().Rotation().EulerAngles().z, 210.0f, 1e-3f);
    // Copied because the spawner disappears with its holder. The list holds three objects: one
    // from the enable and two from the calls.
    const std::vector<engine::Ref<engine::GameObject>> made = spawner->SpawnedObjects();
    engine::Object::Destroy(holder);
    RunFrame();
    // A second frame leaves room for destructions that the spawner asks for while it is itself
    // being destroyed.
    RunFrame();
    for (const auto& object : made) {
        EXPECT_FALSE(object) << "left after the spawner was destroyed";
    }

    auto& both = Make<WeaponItemSpawner>("Both");
    both.spawnObjectVariants = Templates({"S/B"});
    both.spawnOnEnable = false;
    both.spawnOnDestroy = true;
    both.clearOnDestroy = true;
    engine::Ref<engine::GameObject> kept(both.Spawn(false));
    engine::Object::Destroy(&both.GetGameObject());
    RunFrame();
    RunFrame();
    EXPECT_TRUE(kept) << "cleared although it spawned on destruction";
    // The three objects of the first spawner were destroyed above and do not add to this count.
    EXPECT_EQ(engine::Object::FindObjectsOfType<Bound>().size(), 2u)
        << "kept and the one made at destruction";
}

// The touch launcher pushes along its right axis by maxSpeed x converter x mass, refuses below the
// converter's minimum, and removes an object without weapon parts before raising the fault.
TEST_F(SpawnerTest, TouchLauncherThrowsByTheConverterAndRemovesAnUnboundObject) {
    auto& launcher = Make<WeaponItemsLauncherFromTouch>();
    auto* converter =
        launcher.GetGameObject().AddComponent<Game::Weapons::Touch::WeaponTouchLengthConverter>();
    launcher.touchLengthConverter = converter;
    // Turned so that the right axis points up, which tells a push along the launcher's own axis
    // from one along world x.
    launcher.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    launcher.itemTemplateVariants = Templates({"S/A"});
    launcher.maxSpeed = 4.0f;
    launcher.minConverterValueToSpawn = 0.5f;
    converter->ConverterValue(0.4f);
    EXPECT_EQ(launcher.Spawn(false), nullptr);
    // Exactly at the minimum is enough to spawn. The speed is 4 x 0.5 = 2.
    converter->ConverterValue(0.5f);
    engine::GameObject* made = launcher.Spawn(false);
    ASSERT_NE(made, nullptr);
    const engine::Vector2 velocity = made->GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
    // The impulse contains the mass, so the resulting speed is 2 whatever the body weighs.
    EXPECT_NEAR(velocity.y, 2.0f, 1e-4f);

    launcher.itemTemplateVariants = Templates({"S/Bare"});
    // Caught by hand so that the message can be compared as well as the type.
    try {
        launcher.Spawn(false);
        FAIL() << "no fault";
    } catch (const engine::InvalidOperationException& fault) {
        EXPECT_STREQ(fault.what(), "Not available IDamageItem component for Bare(Clone)!");
    }
    // Gives a pending destruction time to finish before the object is looked up by name.
    RunFrame();
    EXPECT_EQ(engine::GameObject::Find("Bare(Clone)"), nullptr) << "the stray object stayed";
}

// Three spawns at one a frame then nothing, the end raised once; a spawn the full limiter refuses is
// not counted, and the count goes on once there is room again.
TEST_F(SpawnerTest, RandomInBordersSpawnsItsNumberAndSkipsWhileTheLimiterIsFull) {
    auto& rain = Make<WeaponRandomPositionInBordersItemsSpawner>();
    rain.objectsToSpawn = Templates({"S/A"});
    rain.leftBorder = engine::Vector3(-1.0f, 2.0f, 0.0f);
    rain.rightBorder = engine::Vector3(1.0f, 3.0f, 0.0f);
    rain.numberOfSpawns = 3;
    int ends = 0;
    rain.OnAllSpawned.Add([&ends] { ++ends; });
    // Twice as many updates as spawns: the last three show that the spawner stops at its number
    // and does not raise the end again.
    for (int i = 0; i < 6; ++i) {
        Updater::Instance().CustomUpdate(0.02f);
    }
    EXPECT_EQ(rain.CurrentSpawns(), 3);
    EXPECT_EQ(ends, 1);
    const auto drops = engine::Object::FindObjectsOfType<Bound>();
    ASSERT_EQ(drops.size(), 3u);
    // The generator is not seeded here; only the borders are checked, and they must hold for any
    // draw.
    for (const auto* drop : drops) {
        const engine::Vector3 at = drop->GetTransform().Position();
        EXPECT_TRUE(at.x >= -1.0f && at.x <= 1.0f && at.y >= 2.0f && at.y <= 3.0f);
    }

    // The first spawner is still alive, but its number is used up, so the updates below no longer
    // make it spawn.
    auto& limited = Make<WeaponRandomPositionInBordersItemsSpawner>("Limited");
    limited.objectsToSpawn = Templates({"S/Limited"});
    limited.numberOfSpawns = 2;
    limited.UseItemsLimiter = true;
    Updater::Instance().CustomUpdate(0.02f);
    // Asking for a limiter that is not there blocks the spawn; it does not lift the limit.
    EXPECT_EQ(limited.CurrentSpawns(), 0) << "spawned without a limiter";
    auto* limiter = limited.GetGameObject().AddComponent<WeaponItemsLimiter>();
    // Room for a single object, so the first spawn passes and the second has to wait.
    limiter->limit = 1;
    limiter->blockOnOverLimit = true;
    RunFrame();  // the limiter starts
    Updater::Instance().CustomUpdate(0.02f);
    ASSERT_EQ(limited.CurrentSpawns(), 1);
    RunFrame();  // the limited object starts and counts
    // These updates find the limiter full. If refused attempts were counted, the number would
    // reach 2 with only one object made.
    for (int i = 0; i < 3; ++i) {
        Updater::Instance().CustomUpdate(0.02f);
    }
    EXPECT_EQ(limited.CurrentSpawns(), 1) << "a refused spawn counted";
    // Empties the limiter; the frame after the loop lets the destruction take effect before the
    // next update asks for room.
    for (auto* object : WeaponItemsLimiter::Items()) {
        engine::Object::Destroy(object);
    }
    RunFrame();
    Updater::Instance().CustomUpdate(0.02f);
    EXPECT_EQ(limited.CurrentSpawns(), 2);
}

// Two fingers show the elements after the delay; a lift hides them at once but lets the pending
// activation come when the delay ends.
TEST_F(SpawnerTest, ActivatorShowsWithTwoFingersAfterTheDelayEvenAcrossALift) {
    auto& activator = Make<WeaponWhenAllElementsTouchedActivator>();
    engine::GameObject* element = Create("Element");
    element->SetActive(false);
    activator.activationElements = {engine::Ref<engine::GameObject>(element)};
    activator.activationTouchCount = 2;
    activator.delayValue = 0.3f;
    std::vector<std::string> events;
    activator.onElementsActivation.Add([&events] { events.push_back("on"); });
    activator.onElementsDeactivation.Add([&events] { events.push_back("off"); });
    // One finger is held for 0.5 s, longer than the delay of 0.3 s, so time alone cannot be what
    // activates the element.
    activator.TouchStart();
    Run(0.5, 0.05);
    EXPECT_FALSE(element->ActiveSelf()) << "one finger activated";
    // The second finger reaches the required count and starts the delay, of which 0.1 s then
    // passes.
    activator.TouchStart();
    Run(0.1, 0.05);
    // Falls below two fingers while the activation is still pending. The deactivation is reported
    // at once, although the element has not been shown yet.
    activator.TouchEnd();
    EXPECT_FALSE(element->ActiveSelf());
    // Brings the time since the second touch to 0.5 s, past the delay, with only one finger left.
    Run(0.4, 0.05);
    EXPECT_TRUE(element->ActiveSelf()) << "the pending activation was lost";
    // "off" stands first because the lift came before the delay ran out, and each event appears
    // once.
    EXPECT_EQ(events, (std::vector<std::string>{"off", "on"}));
    // Lifting the remaining finger hides the shown element at once, without a delay.
    activator.TouchEnd();
    EXPECT_FALSE(element->ActiveSelf());
}

// A deactivation makes three copies 0.5 s apart, each bound, tagged and reported (OnSpawn, then
// OnSpawnSceneObject) at the transform's pose of its moment; destroying the spawner stops the rest.
TEST_F(SpawnerTest, DeactivationSpawnerFollowsItsTransformAndStopsWithIt) {
    auto& spawner = Make<WeaponDeactivationItemsSpawner>();
    spawner.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    spawner.GetTransform().SetRotation(engine::Quaternion::EulerZ(30.0f));
    spawner.templatesAmount = 3;
    spawner.spawnDelay = 0.5f;
    std::vector<std::string> events;
    std::vector<engine::GameObject*> made;
    spawner.OnSpawn.Add([&](engine::GameObject* object) {
        events.push_back("spawn");
        made.push_back(object);
    });
    // Compares with the last entry of made, so it relies on OnSpawn having run first for the same
    // object. A wrong sender or object is recorded as "scene?" and fails the comparison of the
    // events.
    spawner.OnSpawnSceneObject.Add([&](WeaponDeactivationItemsSpawner* from, engine::GameObject* object) {
        events.push_back(from == &spawner && object == made.back() ? "scene" : "scene?");
    });
    spawner.OnDeactivation();
    EXPECT_TRUE(made.empty()) << "no template: nothing";

    spawner.spawnTemplate = engine::AssetRef<engine::GameObject>("S/A");
    spawner.OnDeactivation();
    // The first copy is made inside the call, before any time passes; the delay lies only between
    // copies.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetTransform().Position(), engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(made[0]->GetTransform().EulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(made[0]->GetComponent<Bound>()->bound, 1);
    EXPECT_EQ(Game::Weapons::Utils::WeaponInitializationUtils::GetWeaponIdentifier(made[0]->GetTransform()),
              "Spawning");
    // Moved between two copies, so the second one shows whether the pose is read at each spawn or
    // remembered from the start.
    spawner.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    // 0.4 s is short of the delay of 0.5 s; the further 0.15 s brings it to 0.55 s and lets the
    // second copy through.
    Run(0.4, 0.05);
    EXPECT_EQ(made.size(), 1u);
    Run(0.15, 0.05);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->GetTransform().Position(), engine::Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"spawn", "scene", "spawn", "scene"}));
    // The third copy would be due about 1.0 s after the start. The run goes on to about 1.55 s, so
    // a routine still alive would have added it.
    engine::Object::Destroy(&spawner.GetGameObject());
    Run(1.0, 0.05);
    EXPECT_EQ(made.size(), 2u) << "the routine outlived its spawner";
}

// As a child, unturned without inheriteRotation; an object without an initialisable part is
// logged and stays.
TEST_F(SpawnerTest, DeactivationSpawnerParentsUnturnedAndLogsAnUnboundObject) {
    auto& spawner = Make<WeaponDeactivationItemsSpawner>();
    spawner.GetTransform().SetRotation(engine::Quaternion::EulerZ(30.0f));
    spawner.inheriteRotation = false;
    spawner.spawnTemplate = engine::AssetRef<engine::GameObject>("S/A");
    engine::GameObject* made = nullptr;
    // Each spawn overwrites the pointer, so it refers to the latest object only.
    spawner.OnSpawn.Add([&made](engine::GameObject* object) { made = object; });
    spawner.OnDeactivation();
    ASSERT_NE(made, nullptr);
    // The spawner stands at 30 degrees, so 0 shows that its rotation was not passed on.
    EXPECT_NEAR(made->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(made->GetTransform().Parent(), nullptr);

    spawner.asChild = true;
    spawner.spawnTemplate = engine::AssetRef<engine::GameObject>("S/Bare");
    spawner.OnDeactivation();
    ASSERT_NE(made, nullptr);
    // The first object had no parent, so this also shows that the pointer has moved on to the
    // second one.
    EXPECT_EQ(made->GetTransform().Parent(), &spawner.GetTransform());
    EXPECT_TRUE(log->Contains("Not available IWeaponItemInitializable on " + made->Name()));
    RunFrame();
    EXPECT_TRUE(engine::Ref<engine::GameObject>(made)) << "the unbound object stays";
}

// An explosion throws its pieces as its children, tagged, each pushed by at most impulseSpeed.
TEST_F(SpawnerTest, ExplosionSpawnerThrowsItsPiecesAsChildren) {
    // Makes the choice of pieces and their pushes repeatable, so the check that something moved
    // does not depend on luck.
    engine::Random::InitState(7);
    engine::GameObject* blast = Create("Blast");
    // Stays inactive until the variants, the count and the speed are set; the spawner must not
    // start with its defaults. This is also why the identifier is added by hand and not through
    // Make.
    blast->SetActive(false);
    blast->AddComponent<Game::Weapons::Utils::WeaponIdentifier>()->Identifier("Spawning");
    auto* spawner = blast->AddComponent<WeaponExplosionItemsSpawner>();
    spawner->SpawnObjectVariants = Templates({"S/A", "S/B"});
    spawner->SpawnsCount = 3;
    spawner->impulseSpeed = 4.0f;
    blast->SetActive(true);
    RunFrame();
    // A fatal check, because the loop below reads children 0 to 2 and needs them to exist.
    ASSERT_EQ(blast->GetTransform().ChildCount(), 3u);
    float fastest = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Transform& piece = *blast->GetTransform().GetChild(i);
        EXPECT_EQ(Game::Weapons::Utils::WeaponInitializationUtils::GetWeaponIdentifier(piece), "Spawning");
        const float speed = piece.GetGameObject().GetComponent<engine::Rigidbody2D>()->Velocity().Magnitude();
        // impulseSpeed is an upper bound, with a small allowance for rounding. A single piece may
        // be slow, so movement is judged by the fastest of the three.
        EXPECT_LE(speed, 4.0f + 1e-3f);
        fastest = std::max(fastest, speed);
    }
    EXPECT_GT(fastest, 0.0f) << "nothing was pushed";
}

}  // namespace
}  // namespace ControllerTests
