/*
 * Checks what surrounds the switcher: the flight of single elements to the trash bin, the
 * components that announce a scene clear, give a weapon back or pass on a switch, and the flight
 * curves in the game's content. The scene tests build objects on the fixture and move time on with
 * Frame, 0.25 s a call, so a 0.5 s flight is halfway after one call and done after two.
 * MoveToTrashBin only prepares a flight; it starts with Run, called on it or on a group holding
 * it. The last test needs no scene and reads the content file from disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventDispatcher/EventDispatcher.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Futures/WaitFuture.h"
#include "game/Scripts/Basement/ZuvekFramework/Futures/Util/CompositeFuture.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/OnSceneClear.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponResetter.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSceneClear.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponSwitchEvent.h"
#include "game/Scripts/Game/Weapons/WeaponSwitch/WeaponTrashBinElement.h"
#include "tests/game/Scripts/Game/Weapons/WeaponTestFixture.h"

namespace WeaponTests {
namespace {

using Game::Weapons::WeaponSwitch::WeaponTrashBinElement;
using IFuturePtr = Basement::ZuvekFramework::Futures::IFuturePtr;

class WeaponTrashBinElementTest : public WeaponTest {
protected:
    // Builds an element at x 0 and the given height. The scene owns it, so the returned pointer is
    // good only until the object is destroyed.
    WeaponTrashBinElement* Element(float y, const char* name = "Piece") {
        auto* piece = Create(name);
        // The child is there to show that the layer change reaches below the element's own object.
        Create("Child", &piece->GetTransform());
        piece->GetTransform().SetPosition(engine::Vector3(0.0f, y, 0.0f));
        return piece->AddComponent<WeaponTrashBinElement>();
    }
    static int IgnoreLayer() { return engine::LayerMask::NameToLayer("IgnoreGameplayObjects"); }
};

TEST_F(WeaponTrashBinElementTest, FlightCurveSetFollowsWhereTheTargetIs) {
    // The target sits at y 5; the normal set is straight, the inverted one covers its y early.
    struct Case {
        const char* where;
        float y;
        bool inverted;
    };
    // An element level with the target counts as not above it and takes the normal set.
    const Case cases[] = {{"below the target", 0.0f, false}, {"level", 5.0f, false}, {"above", 9.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto* element = Element(c.y);
        auto flight = element->MoveToTrashBin(arenas->trashBin.Get());
        // Read before Run: the layer is changed by MoveToTrashBin itself and not by the running
        // flight.
        EXPECT_EQ(element->GetGameObject().Layer(), IgnoreLayer());
        EXPECT_EQ(element->GetTransform().GetChild(0)->GetGameObject().Layer(), IgnoreLayer());
        flight->Run();
        Frame();  // half way in 0.25 s
        // The height a straight flight has at half time. From y 9 to 5 it is 9 + (5 - 9) * 0.5 =
        // 7, so the inverted set must be below 6.9, with more than 0.525 of the drop done.
        const float halfway = c.y + (5.0f - c.y) * 0.5f;
        const float y = element->GetTransform().Position().y;
        if (c.inverted) {
            EXPECT_LT(y, halfway - 0.1f);
        } else {
            EXPECT_NEAR(y, halfway, 1e-3f);
        }
        // The target is at x 10 and both sets move x evenly, so x is 5 here in each case.
        EXPECT_NEAR(element->GetTransform().Position().x, 5.0f, 1e-3f);
        Frame();
        EXPECT_TRUE(flight->isDone());
        EXPECT_NEAR(element->GetTransform().Position().y, 5.0f, 1e-4f);
    }
}

// A reaction set on the element replaces the flight: MoveToTrashBin returns that very future and
// leaves the layer alone. The additional action runs inside the call, before the returned future
// is run.
TEST_F(WeaponTrashBinElementTest, CustomReactionKeepsTheLayerAndRunsFirstTheAction) {
    auto* element = Element(0.0f);
    element->GetGameObject().SetLayer(3);
    auto reaction = std::make_shared<Basement::ZuvekFramework::AppEngine::WaitFuture>(0.1f);
    element->SetTrashBinReaction(reaction);
    int actions = 0;
    element->SetAdditionalActionBeforeMoveToTrashBin([&] { ++actions; });
    EXPECT_EQ(element->MoveToTrashBin(arenas->trashBin.Get()), reaction);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(element->GetGameObject().Layer(), 3);
}

// The group must not wait forever for a flight whose object has gone. After one frame the doomed
// flight is cancelled while the other is halfway, so the group is still open; the second frame
// lands the other and the group ends.
TEST_F(WeaponTrashBinElementTest, DestroyedElementCancelsItsFlightAndTheGroupFinishes) {
    auto* staying = Element(0.0f, "Staying");
    auto* doomed = Element(0.0f, "Doomed");
    auto group =
        std::make_shared<Basement::ZuvekFramework::Futures::Util::CompositeFuture>(std::vector<IFuturePtr>{});
    group->AddFuture(staying->MoveToTrashBin(arenas->trashBin.Get()));
    auto doomedFlight = doomed->MoveToTrashBin(arenas->trashBin.Get());
    group->AddFuture(doomedFlight);
    group->Run();
    engine::Object::Destroy(&doomed->GetGameObject());
    Frame();
    EXPECT_TRUE(doomedFlight->isCancelled());
    EXPECT_FALSE(group->isDone());
    Frame();
    EXPECT_TRUE(group->isDone());
    // Only the staying element is left, as the destroyed one has taken itself off the switcher's
    // list.
    EXPECT_EQ(switcher->SceneWeaponElements().size(), 1u);
}

TEST_F(WeaponTrashBinElementTest, SceneClearIsAnnouncedOnCreationUnlessTurnedOff) {
    int clears = 0;
    auto token = Modules::General::Ioc::EventDispatcher::Subscribe<Game::Weapons::WeaponSwitch::OnSceneClear>(
        [&](const Game::Weapons::WeaponSwitch::OnSceneClear&) { ++clears; });
    engine::Templates::Register("T/Clearing", [](engine::GameObject& made) {
        made.AddComponent<Game::Weapons::WeaponSwitch::WeaponSceneClear>();
    });
    engine::Templates::Register("T/Quiet", [](engine::GameObject& made) {
        // The flag is set once the component has been added, so the test also shows that the
        // announcement is not made within AddComponent.
        made.AddComponent<Game::Weapons::WeaponSwitch::WeaponSceneClear>()->playOnAwake = false;
    });
    engine::Object::Instantiate(engine::Templates::Load("T/Clearing"));
    EXPECT_EQ(clears, 1);
    auto* quiet = engine::Object::Instantiate(engine::Templates::Load("T/Quiet"));
    EXPECT_EQ(clears, 1);
    // An explicit call announces the clear even with playOnAwake off.
    quiet->GetComponent<Game::Weapons::WeaponSwitch::WeaponSceneClear>()->ClearScene();
    EXPECT_EQ(clears, 2);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    Modules::General::Ioc::EventDispatcher::Unsubscribe(token);
}

// Disabling the holder asks for the reset. Under a block nothing comes back, but Gun stays
// remembered, so the next disable after the unblock still finds it.
TEST_F(WeaponTrashBinElementTest, ResetterGivesTheRememberedWeaponBackUnlessBlocked) {
    switcher->ActivateWeapon("Gun");
    switcher->ClearWeapon(false);
    auto* holder = Create("Resetter");
    holder->AddComponent<Game::Weapons::WeaponSwitch::WeaponResetter>()->ResetOnDisable = true;
    switcher->BlockWeaponSwitch();
    holder->SetActive(false);
    EXPECT_EQ(switcher->ActiveWeapon(), nullptr);
    switcher->UnBlockWeaponSwitch();
    holder->SetActive(true);
    // Destroying an active object disables it too, so this is the second request; the frame
    // carries the destruction out.
    engine::Object::Destroy(holder);
    Frame();
    EXPECT_EQ(ActiveId(), "Gun");
}

// Notes each switch it hears.
class SwitchListener final : public engine::ComponentT<SwitchListener> {
public:
    void Heard() { Log().push_back("Heard"); }
};

// Turning the component off and on again must leave a single subscription; a leftover one would
// make the first count 2.
TEST_F(WeaponTrashBinElementTest, SwitchEventRunsOncePerSwitchAfterReEnableAndOnlyWhileEnabled) {
    auto* holder = Create("Hints");
    auto* listener = holder->AddComponent<SwitchListener>();
    auto* event = holder->AddComponent<Game::Weapons::WeaponSwitch::WeaponSwitchEvent>();
    event->SwitchWeaponEvents.AddBound(engine::Ref<SwitchListener>(listener), &SwitchListener::Heard);
    event->SetEnabled(false);
    event->SetEnabled(true);
    // Take empties the log, so each call counts only what was heard since the call before. The
    // other switcher events in the log are passed over.
    auto heard = [] {
        int count = 0;
        for (const auto& line : Take()) {
            count += line == "Heard" ? 1 : 0;
        }
        return count;
    };
    switcher->ActivateWeapon("Gun");
    EXPECT_EQ(heard(), 1);
    event->SetEnabled(false);
    switcher->ActivateWeapon("Other");
    EXPECT_EQ(heard(), 0);
    engine::Object::Destroy(holder);
    Frame();
    switcher->ActivateWeapon("Gun");
    EXPECT_EQ(heard(), 0);
}

// Checks the shipped curves by shape and not by exact keys, so they can be tuned within these
// bounds. A curve value is the share of the way covered: 0 is the start, 1 the target.
TEST(AnimationCurveLibraryContentTest, TrashBinSetsAreAnArcUpAndAFallDown) {
    // A relative path, so the result depends on the working directory.
    std::ifstream file("content/Resources/Configs/Character/AnimationCurveLibrary.json");
    ASSERT_TRUE(file) << "run from the repository root";
    std::stringstream text;
    text << file.rdbuf();
    Game::Effects::AnimationCurveLibrary::AnimationCurveLibrary library;
    const auto json = engine::ContentReader::Parse(text.str(), "AnimationCurveLibrary");
    engine::ContentReader reader("AnimationCurveLibrary", json);
    reader.Read(library);
    using Type = Game::Effects::AnimationCurveLibrary::AnimationSettingsType;
    for (Type type : {Type::TrashBinFlyAnimation, Type::TrashBinFlyInvertedAnimation}) {
        const auto* set = library.TryGetValue(type);
        ASSERT_NE(set, nullptr);
        EXPECT_NEAR(set->TransformDuration(), 0.6f, 0.1f);
        EXPECT_NEAR(set->PositionCurve().Evaluate(0.5f), 0.5f, 1e-3f);  // x linear
        EXPECT_GT(set->PositionYCurve().Evaluate(0.3f), 0.5f);          // y covered early
        // Ends exactly on the target, so the element does not stop short of the bin or past it.
        EXPECT_FLOAT_EQ(set->PositionYCurve().Evaluate(1.0f), 1.0f);
    }
    // The normal set climbs above the target before it lands.
    EXPECT_GT(library[Type::TrashBinFlyAnimation].PositionYCurve().Evaluate(0.45f), 1.1f);
    EXPECT_NE(library.TryGetValue(Type::AnimationSpin), nullptr);  // every kind has its set
}

}  // namespace
}  // namespace WeaponTests
