#include "tests/game/Scripts/Ui/HudFixture.h"

#include <any>
#include <string>

#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Basement/GEvent.h"
#include "game/Scripts/Common/Events/CommonEvents.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Ui/Screens/Main/TrashBinView.h"

namespace HudTests {
namespace {

using Basement::GEvent;
using Common::Events::CommonEvents;
using Ui::Screens::Main::TrashBinView;

// Counts one global event while alive.
class EventCount {
public:
    explicit EventCount(const std::string& name) : category(name) {
        GEvent::Attach(category, {this, &EventCount::On});
    }
    ~EventCount() { GEvent::Detach(category, {this, &EventCount::On}); }
    void On(const std::any&) { ++count; }
    int count = 0;

private:
    std::string category;
};

class TrashBinViewTest : public HudFixture {
protected:
    // The sorting layers the bin's back moves between (the booted game reads them from its content).
    void SetUp() override {
        HudFixture::SetUp();
        engine::SortingLayer::Define({"Background", "Default", "Weapon", "Tobble", "UI"});
    }
    void TearDown() override {
        HudFixture::TearDown();
        engine::SortingLayer::Define({"Default"});
    }
    TrashBinView& Bin() {
        if (hud == nullptr || hud->TrashBin() == nullptr) {
            throw std::logic_error("the HUD has no trash bin");
        }
        return *hud->TrashBin();
    }
    void TapBin() { Click(*hud, TrashBinView::TrashBinButtonKey); }
    std::string BackLayer() const {
        engine::GameObject* back = hud->GetElement(TrashBinView::TrashBinBackKey);
        return back->GetComponent<engine::SpriteRenderer>()->SortingLayerName();
    }
    void SpawnCharacter() {
        characters->tobble = &Spawn();
        RunFrame();
    }
};

// Closed -> tap opens, an arena touch closes; open -> tap clears: the character flies to the bin
// shrinking, is pulled together, then reset once after 0.05 s; taps and touches while clearing do
// nothing; afterwards the bin is closed, the back is on the interface layer again and the events came
// once each.
TEST_F(TrashBinViewTest, TheStateTableAndAClearingOfTheCharacter) {
    SpawnCharacter();
    OpenHud();
    EXPECT_EQ(arenas->target, Bin().ArenaTarget()) << "the arena got the bin's point";
    EXPECT_FALSE(Bin().IsOpen());
    Bin().OnSceneClicked(0);
    EXPECT_FALSE(Bin().IsOpen()) << "an arena touch on a closed bin";
    TapBin();
    EXPECT_TRUE(Bin().IsOpen());
    Bin().OnSceneClicked(0);
    EXPECT_FALSE(Bin().IsOpen()) << "an arena touch closes it";

    EventCount applied(CommonEvents::trashBinApplied);
    EventCount cleaned(CommonEvents::trashBinCleaned);
    TapBin();
    TapBin();
    ASSERT_TRUE(Bin().IsClearing());
    EXPECT_EQ(applied.count, 1);
    EXPECT_EQ(BackLayer(), TrashBinView::TobbleLayerName);
    EXPECT_TRUE(Bin().NeedCompress());
    EXPECT_TRUE(characters->tobble->DamageController()->IsImmortal);
    TapBin();
    Bin().OnSceneClicked(0);
    EXPECT_TRUE(Bin().IsOpen()) << "taps and touches are ignored while clearing";
    EXPECT_TRUE(Bin().IsClearing());
    const engine::Transform& characterRoot = characters->tobble->DataComponent()->GetTransform();
    Run(3.0);
    EXPECT_FALSE(Bin().IsClearing());
    EXPECT_FALSE(Bin().IsOpen()) << "closed after the clearing";
    EXPECT_FALSE(Bin().NeedCompress());
    EXPECT_EQ(applied.count, 1);
    EXPECT_EQ(cleaned.count, 1);
    EXPECT_EQ(BackLayer(), TrashBinView::UiLayerName);
    ASSERT_EQ(characters->resets.size(), 1u);
    EXPECT_FLOAT_EQ(characters->resets[0], TrashBinView::ResetDelay);
    EXPECT_NEAR(characterRoot.LocalScale().x, TrashBinView::FlyScale, 1e-3f);
    const engine::Vector3 target = Bin().ArenaTarget()->Position();
    EXPECT_NEAR(characterRoot.Position().x, target.x, 0.05f);
    EXPECT_NEAR(characterRoot.Position().y, target.y, 0.05f);
}

// A second apply during a clearing is ignored: one clearing, one reset, one cleaned event.
TEST_F(TrashBinViewTest, ASecondApplyWhileClearingIsIgnored) {
    SpawnCharacter();
    OpenHud();
    EventCount applied(CommonEvents::trashBinApplied);
    EventCount cleaned(CommonEvents::trashBinCleaned);
    GEvent::Call(CommonEvents::applyTrashBin);
    ASSERT_TRUE(Bin().IsClearing());
    Run(0.2);
    GEvent::Call(CommonEvents::applyTrashBin);
    Run(3.0);
    EXPECT_EQ(applied.count, 1);
    EXPECT_EQ(cleaned.count, 1);
    EXPECT_EQ(characters->resets.size(), 1u);
}

// Fatality and lock: taps do nothing. Knocked out: only the items go, the character stays put and is
// not reset.
TEST_F(TrashBinViewTest, FatalityLockAndKnockOut) {
    SpawnCharacter();
    OpenHud();
    characters->fatality = true;
    TapBin();
    EXPECT_FALSE(Bin().IsOpen()) << "fatality";
    characters->fatality = false;
    arenas->locked = true;
    TapBin();
    EXPECT_FALSE(Bin().IsOpen()) << "locked";
    arenas->locked = false;

    characters->isKilled = true;
    const engine::Vector3 before = characters->tobble->DataComponent()->GetTransform().Position();
    EventCount cleaned(CommonEvents::trashBinCleaned);
    TapBin();
    TapBin();
    EXPECT_FALSE(Bin().NeedCompress());
    Run(0.5);
    EXPECT_EQ(cleaned.count, 1);
    EXPECT_TRUE(characters->resets.empty());
    const engine::Vector3 after = characters->tobble->DataComponent()->GetTransform().Position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
}

// A hide drops the bin: a running clearing ends at once (its end steps run) and the arena forgets the
// bin's point; the next creation makes a new bin that answers taps.
TEST_F(TrashBinViewTest, AHideEndsTheClearingAndTheNextCreationListensAgain) {
    SpawnCharacter();
    OpenHud();
    EventCount cleaned(CommonEvents::trashBinCleaned);
    GEvent::Call(CommonEvents::applyTrashBin);
    hud->Hide(false, false);
    EXPECT_EQ(hud->TrashBin(), nullptr);
    EXPECT_EQ(cleaned.count, 1);
    EXPECT_EQ(arenas->target, nullptr);
    Run(0.5);
    hud->Create();
    RunFrame();
    TapBin();
    EXPECT_TRUE(Bin().IsOpen());
    EXPECT_NE(arenas->target, nullptr);
}

}  // namespace
}  // namespace HudTests
