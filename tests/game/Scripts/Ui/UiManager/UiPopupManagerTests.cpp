#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "game/Scripts/Ui/Transitions/PopupEffectBehaviour.h"
#include "game/Scripts/Ui/UiManager/PopupMap.h"
#include "game/Scripts/Ui/UiManager/UiPopupManager.h"
#include "tests/game/Scripts/Ui/UiManager/TestWindows.h"
#include "tests/game/Scripts/Ui/UiWindowFixture.h"

namespace UiTests {
namespace {

using S = EffectGUIBehaviourState;
using Ui::UiManager::PopupMap;
using Ui::UiManager::UiPopupManager;

// Counts builder runs across the registered popup types. It sits at namespace scope because the
// captureless builder lambda can't reach a fixture member.
int builds = 0;

class UiPopupManagerTest : public UiWindowTest {
protected:
    void SetUp() override {
        UiWindowTest::SetUp();
        builds = 0;
        for (auto type : {WindowType::SettingsPopup, WindowType::LoaderPopup, WindowType::BloodEffect,
                          WindowType::NoAdsOffer}) {
            PopupMap::Register(
                type,
                [](engine::GameObject* templateObject, engine::RectTransform* parent,
                   WindowType windowType) -> std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> {
                    ++builds;
                    return std::make_shared<TestWindow>(templateObject, parent, windowType);
                });
        }
        // WhiteTransition has a template here but gets no test builder above, so the transition
        // test uses the framework's own window for it.
        manager = std::make_shared<UiPopupManager>(
            PopupsWith({WindowType::SettingsPopup, WindowType::LoaderPopup, WindowType::BloodEffect,
                        WindowType::NoAdsOffer, WindowType::WhiteTransition}));
    }
    void TearDown() override {
        // Released before the base teardown, while the game state and the loaded resources its
        // popups use still exist.
        manager.reset();
        UiWindowTest::TearDown();
    }

    std::shared_ptr<Ui::UiManager::EffectGuiBehaviour> Active(WindowType type) const {
        return manager->TryGetActivePopup(type);
    }
    // Answers Destroyed for a type that isn't registered, so a popup that has left the registry
    // but is still closing reads as Destroyed too. Tests that need the real closing state hold the
    // popup pointer themselves.
    S StateOf(WindowType type) const { return Active(type) ? Active(type)->CurrentState() : S::Destroyed; }

    std::shared_ptr<UiPopupManager> manager;
};

// Both types use the same builder, which adds no effect, so the effect found on SettingsPopup can
// only have come from GetPopup.
TEST_F(UiPopupManagerTest, TheFactoryAddsThePopupEffectWhereTheTableSaysSo) {
    EXPECT_TRUE(PopupMap::GetPopup(WindowType::SettingsPopup, nullptr)
                    ->HasEffectBehaviour<Ui::Transitions::PopupEffectBehaviour>());
    EXPECT_FALSE(PopupMap::GetPopup(WindowType::LoaderPopup, nullptr)
                     ->HasEffectBehaviour<Ui::Transitions::PopupEffectBehaviour>());
    EXPECT_EQ(PopupMap::GetPopup(WindowType::LoaderPopup, nullptr)->sceneObject(), nullptr)
        << "nothing is built before Create";
}

TEST_F(UiPopupManagerTest, DelaysLocksAndHides) {
    // Delay 0: created inside the call, one lock.
    manager->Show(WindowType::LoaderPopup, WindowType::None, 0.0f);
    EXPECT_EQ(StateOf(WindowType::LoaderPopup), S::Constructed);
    EXPECT_EQ(ads->Locks(), 1);

    // A delay: registered, not created until the timer fires.
    manager->Show(WindowType::SettingsPopup, WindowType::None, 0.5f);
    EXPECT_EQ(StateOf(WindowType::SettingsPopup), S::None);
    EXPECT_EQ(ads->Locks(), 2);
    // Nine frames, or 0.45 s, fall short of the 0.5 s delay; the two frames of the next wait bring
    // the total to 0.55 s and pass it.
    Wait(0.45);
    EXPECT_EQ(StateOf(WindowType::SettingsPopup), S::None);
    Wait(0.1);
    EXPECT_EQ(StateOf(WindowType::SettingsPopup), S::Constructed);
    Wait(0.25);
    EXPECT_EQ(StateOf(WindowType::SettingsPopup), S::Visible) << "after its 0.2 s effect";

    // BloodEffect takes no lock and gives none back.
    manager->Show(WindowType::BloodEffect, WindowType::None, 0.0f);
    EXPECT_EQ(ads->Locks(), 2);
    // One frame makes BloodEffect visible. If it were still opening, the hide below would leave it
    // registered and the final count would be 1 instead of 0.
    Step();

    // One closed, one open: the banner stays locked.
    manager->Hide(WindowType::LoaderPopup);
    // No frame has run since Hide: the registry entry and the lock go when closing starts, not
    // when the popup is destroyed.
    EXPECT_EQ(Active(WindowType::LoaderPopup), nullptr);
    EXPECT_EQ(ads->Locks(), 1);
    manager->Hide(WindowType::BloodEffect);
    EXPECT_EQ(ads->Locks(), 1);
    manager->Hide(WindowType::SettingsPopup);
    EXPECT_EQ(ads->Locks(), 0);
    EXPECT_EQ(manager->CountOfActivePopups(), 0);
}

// A hide of a popup still opening (not yet created, or in its opening effect) keeps it registered
// with its lock and closes it once it is visible; a second hide of a closing popup changes nothing.
TEST_F(UiPopupManagerTest, AHideWhileOpeningClosesThePopupOnceVisible) {
    manager->Show(WindowType::SettingsPopup, WindowType::None, 0.5f);
    manager->Show(WindowType::NoAdsOffer, WindowType::None, 0.0f);
    // Held here because the manager forgets each popup once it starts closing, after which Active
    // can no longer find it.
    const auto settings = Active(WindowType::SettingsPopup);
    const auto offer = Active(WindowType::NoAdsOffer);
    manager->Hide(WindowType::SettingsPopup);
    manager->Hide(WindowType::NoAdsOffer);
    EXPECT_EQ(settings->CurrentState(), S::None);
    EXPECT_EQ(offer->CurrentState(), S::Constructed);
    EXPECT_EQ(manager->CountOfActivePopups(), 2);
    EXPECT_EQ(ads->Locks(), 2);
    // At 0.3 s the offer has passed its 0.2 s opening effect and the stored hide has been carried
    // out, while the settings popup is still waiting for its 0.5 s delay.
    Wait(0.3);
    EXPECT_EQ(offer->CurrentState(), S::Closing) << "hidden once it became visible";
    EXPECT_EQ(Active(WindowType::NoAdsOffer), nullptr);
    EXPECT_EQ(ads->Locks(), 1);
    // The offer is already closing and out of the registry, so this second hide must not give back
    // another lock.
    manager->Hide(WindowType::NoAdsOffer);
    // Brings the total to 0.9 s. The settings popup was created at about 0.5 s and became visible
    // at about 0.7 s, so it is now closing.
    Wait(0.6);
    EXPECT_EQ(settings->CurrentState(), S::Closing);
    Wait(1.5);
    EXPECT_EQ(settings->CurrentState(), S::Destroyed);
    EXPECT_EQ(offer->CurrentState(), S::Destroyed);
    EXPECT_EQ(manager->CountOfActivePopups(), 0);
    EXPECT_EQ(ads->Locks(), 0);
}

// A popup the manager hides that nobody else holds (as the no-internet popup of an ad request)
// still closes: its effect ends and its window goes, and only then is it let go.
TEST_F(UiPopupManagerTest, APopupHiddenThroughTheManagerClosesWithNoOtherHolder) {
    manager->Show(WindowType::NoAdsOffer, WindowType::None, 0.0f);
    // The temporary strong pointer ends with this statement, leaving the test with no ownership of
    // the popup.
    std::weak_ptr<Ui::UiManager::EffectGuiBehaviour> weak = Active(WindowType::NoAdsOffer);
    Wait(0.3);
    std::vector<S> states;
    // The scope of the lock matters: a strong pointer still held at the hide would keep the popup
    // alive and make the final expiry check fail.
    if (const auto popup = weak.lock()) {
        popup->StateChanged().Add([&states](S state) { states.push_back(state); });
    }
    manager->Hide(WindowType::NoAdsOffer);
    EXPECT_FALSE(weak.expired()) << "closing";
    Wait(1.5);
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), S::Destroyed);
    EXPECT_TRUE(weak.expired());
}

TEST_F(UiPopupManagerTest, HideAllKeepsPopupsStillOpeningAndClosesThemWhenVisible) {
    manager->Show(WindowType::LoaderPopup, WindowType::None, 0.0f);
    // Makes the loader popup visible, so HideAllActivePopups can close it at once. The two popups
    // shown after this frame are still opening when that call comes.
    Step();
    manager->Show(WindowType::SettingsPopup, WindowType::None, 0.0f);
    manager->Show(WindowType::NoAdsOffer, WindowType::None, 1.0f);
    manager->HideAllActivePopups();
    EXPECT_EQ(Active(WindowType::LoaderPopup), nullptr);
    EXPECT_EQ(manager->CountOfActivePopups(), 2);
    EXPECT_EQ(ads->Locks(), 2);
    auto settings = Active(WindowType::SettingsPopup);
    Wait(0.3);
    EXPECT_EQ(settings->CurrentState(), S::Closing) << "hidden once it became visible";
    // The total reaches 1.8 s, which covers the offer's 1.0 s delay, its opening effect and its
    // close.
    Wait(1.5);
    EXPECT_EQ(settings->CurrentState(), S::Destroyed);
    EXPECT_EQ(manager->CountOfActivePopups(), 0);
    EXPECT_EQ(ads->Locks(), 0);
}

// Covers two ways of closing that bypass the manager's Hide: first the escape key, then a direct
// Drop. In both cases the manager has to learn of it from the popup itself and release the entry
// and the lock.
TEST_F(UiPopupManagerTest, APopupClosedOtherwiseLeavesTheRegistryWithItsLock) {
    for (bool drop : {false, true}) {
        manager->Show(WindowType::LoaderPopup, WindowType::None, 0.0f);
        Step();
        auto popup = Active(WindowType::LoaderPopup);
        if (drop) {
            // No frame follows, so the registry must be updated inside Drop, unlike the escape
            // case, which is given one.
            popup->Drop();
        } else {
            popup->ProcessEscape();
            Step();
        }
        EXPECT_EQ(Active(WindowType::LoaderPopup), nullptr) << (drop ? "Drop" : "Escape");
        EXPECT_EQ(ads->Locks(), 0);
    }
    manager->Show(WindowType::LoaderPopup, WindowType::None, 0.0f);
    EXPECT_NE(Active(WindowType::LoaderPopup), nullptr) << "the type can be opened again";
}

TEST_F(UiPopupManagerTest, GetOfARegisteredTypeFailsBeforeBuilding) {
    auto first = manager->Get(WindowType::SettingsPopup);
    EXPECT_EQ(builds, 1);
    // The duplicate is refused before the builder runs, so builds stays at 1 and the registered
    // popup is still the first one.
    EXPECT_THROW(manager->Get(WindowType::SettingsPopup), engine::ArgumentException);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Active(WindowType::SettingsPopup), first);
    std::shared_ptr<TestWindow> typed;
    // The typed form succeeds because the registered builder makes TestWindow objects; for a type
    // with no entry it answers false.
    EXPECT_TRUE(manager->TryGetActivePopup(WindowType::SettingsPopup, typed));
    EXPECT_FALSE(manager->TryGetActivePopup(WindowType::NoAdsOffer, typed));
}

TEST_F(UiPopupManagerTest, PopupAndScreenTransitionsAreTheirManagersOwn) {
    manager->Show(WindowType::LoaderPopup, WindowType::WhiteTransition, 0.0f);
    // A copy of the pointer keeps the first transition readable after the manager has replaced it.
    const auto first = manager->LastTransition();
    ASSERT_NE(first, nullptr);
    Step();
    manager->Show(WindowType::SettingsPopup, WindowType::WhiteTransition, 0.0f);
    // The replaced transition is destroyed within the second Show, with no frame in between.
    EXPECT_EQ(first->CurrentState(), S::Destroyed);
    EXPECT_NE(manager->LastTransition(), first);
}

}  // namespace
}  // namespace UiTests
