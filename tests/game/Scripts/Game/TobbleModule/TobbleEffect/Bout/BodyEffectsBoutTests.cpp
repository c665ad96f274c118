/*
 * Plays effects on the standing character of a fully booted game and checks what shows on its
 * body, state, layers and physics. Every test first waits for the character to stand, then takes a
 * controller from the character, its object tree or the service locator and triggers it directly.
 * Frames are then run, because most results appear only as game time passes. Components come back
 * as raw pointers that may be null, so the tests assert on them before use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleClone.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Helium/TobbleHeliumController.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Split/TobblePartSplit.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleToxicityHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/ITobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/CloningTobbleEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleBodySkinningEffect.h"
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobbleEffect.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"
#include "tests/game/Bout/BootedGameFixture.h"

namespace BodyEffectsBoutTests {
namespace {

using Game::GameServices::GameServicesHub;
using Game::TobbleModule::Tobble;
using Game::TobbleModule::TobbleBodyPartsEnum;
using Game::TobbleModule::FSM::TobbleStates;
using Game::TobbleModule::TobbleEffect::TobbleBodyEffect;
using Game::TobbleModule::TobbleEffect::TobbleBodyEffectType;
using Ui::UiManager::WindowType;

// The booted game with its standing character; the effects are driven as the weapons drive them.
class BodyEffectsBoutTest : public BoutTests::BootedGameFixture {
protected:
    // Looked up afresh on every call, so a test sees the character the service holds now; null
    // while there is no service.
    static Tobble* Character() {
        const auto characters = GameServicesHub::CharacterService();
        return characters ? characters->Tobble() : nullptr;
    }
    // Dead also stands for a missing character or state machine, so a wait for Idle cannot pass
    // too early, but Dead alone does not prove a death.
    static TobbleStates State() {
        Tobble* character = Character();
        return character != nullptr && character->TobbleFsm() != nullptr
                   ? character->TobbleFsm()->SelectedNode()
                   : TobbleStates::Dead;
    }
    // The path starts below the character's data component, as in "Skeleton/Head". A missing
    // character, path or component gives null.
    template <class T>
    static T* On(const char* path) {
        Tobble* character = Character();
        engine::Transform* found = character != nullptr && character->DataComponent() != nullptr
                                       ? character->DataComponent()->GetTransform().Find(path)
                                       : nullptr;
        return found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
    }

    // Boots on a fresh data folder to the HUD and waits for the character to stand.
    bool BootToStandingCharacter() {
        Boot();
        // Both services must exist before going on, since the next step uses the UI service
        // without a check.
        if (!RunUntilStarted(
                [] { return GameServicesHub::UiService() && GameServicesHub::CharacterService(); }, 10.0)) {
            // A gtest ASSERT needs a function returning void, so the failure is recorded here and
            // the false result lets the caller's ASSERT_TRUE end the test.
            ADD_FAILURE() << "the start-up did not complete";
            return false;
        }
        const auto screens = GameServicesHub::UiService()->ScreenManager();
        const auto hud = [&screens] { return screens->ActiveScreenType() == WindowType::MainUi; };
        // The subscription screen is looked for only after the 2 s wait for the HUD has run out;
        // it is then replaced by the HUD directly.
        if (!RunUntil(hud, 2.0) && screens->ActiveScreenType() == WindowType::FirstStartSubscription) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
        if (Popups()->CountOfActivePopups() > 0) {
            Popups()->HideAllActivePopups();
        }
        if (!RunUntil([] { return Character() != nullptr && State() == TobbleStates::Idle; }, 10.0)) {
            ADD_FAILURE() << "no standing character";
            return false;
        }
        return true;
    }

    static int ActiveMarks(const TobbleBodyEffect& effect) {
        int count = 0;
        for (const auto& mark : effect.BodyMarks()) {
            // Empty references are skipped, and a mark counts by its own active flag, whatever its
            // parents' state.
            count += mark.Get() != nullptr && mark->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return count;
    }
};

// A lightning strike: the bones show through for 0.6 s, go dark, flash again, and the burst ends by
// itself at 2.4 s; the character plays its shock and stands again. A strike while it shows is refused.
TEST_F(BodyEffectsBoutTest, ALightningStrikeShocksTheCharacter) {
    ASSERT_TRUE(BootToStandingCharacter());
    TobbleBodyEffect* burst = nullptr;
    ASSERT_TRUE(Character()->TryGetBodyEffect(TobbleBodyEffectType::Electroshock, burst, true, false));
    const double start = Now();
    // No frame has run since the strike, so the forced timeline has to start inside the call
    // itself.
    EXPECT_EQ(State(), TobbleStates::ForcedTimeline);
    // Each sample is timed from the one start, so a frame's overshoot does not add up: 0.3 falls
    // in the first flash, 0.9 in the dark gap, 1.5 in the second flash.
    RunUntil([&] { return Now() - start >= 0.3; }, 1.0);
    EXPECT_EQ(ActiveMarks(*burst), 12);
    TobbleBodyEffect* again = nullptr;
    // The refusal must also leave the running burst alone: restarted at 0.3 s it would last until
    // 2.7 s and fail the check at 2.5 s.
    EXPECT_FALSE(Character()->TryGetBodyEffect(TobbleBodyEffectType::Electroshock, again, true, false));
    RunUntil([&] { return Now() - start >= 0.9; }, 1.0);
    EXPECT_EQ(ActiveMarks(*burst), 0);
    RunUntil([&] { return Now() - start >= 1.5; }, 1.0);
    EXPECT_EQ(ActiveMarks(*burst), 12);
    RunUntil([&] { return Now() - start >= 2.5; }, 2.0);
    EXPECT_FALSE(burst->IsShowing());
    // In the dark gap it is enough that no mark is active; after the end the list itself has to be
    // empty.
    EXPECT_TRUE(burst->BodyMarks().empty());
    EXPECT_TRUE(RunUntil([] { return State() == TobbleStates::Idle; }, 3.0));
}

// A blade's skinning: the forearm's skin flies off upwards from the scene root and the forearm leaves
// the character's layer; the trash bin's stop of every effect gives it back.
TEST_F(BodyEffectsBoutTest, ABladeSkinsAForearm) {
    ASSERT_TRUE(BootToStandingCharacter());
    TobbleBodyEffect* effect = nullptr;
    ASSERT_TRUE(Character()->TryGetBodyEffect(TobbleBodyEffectType::Skinning, effect, false, false));
    // The part and velocity setters are reached through the concrete type, while the character
    // hands out the base pointer.
    auto* skinning = dynamic_cast<Game::TobbleModule::TobbleEffect::TobbleBodySkinningEffect*>(effect);
    ASSERT_NE(skinning, nullptr);
    auto* forearm = Character()->Skeleton()->GetPart(TobbleBodyPartsEnum::RightForearm);
    ASSERT_TRUE(forearm != nullptr && forearm->PartDataComponent() != nullptr);
    engine::GameObject& forearmObject = forearm->PartDataComponent()->GetGameObject();
    skinning->SetPartForSkinning(forearm);
    skinning->SetVelocityToPart({1.0f, 2.0f});
    // Part and velocity are set beforehand, because the mark is expected as soon as this returns,
    // with no frame between.
    skinning->Show();
    ASSERT_EQ(skinning->BodyMarks().size(), 1u);
    engine::Transform& skin = skinning->BodyMarks()[0]->GetTransform();
    const float startY = skin.Position().y;
    Frames(10);
    EXPECT_GT(skin.Position().y, startY);
    EXPECT_EQ(forearmObject.Layer(), 19);
    // The layer is checked with no frame run afterwards, so the stop has to restore it at once.
    Character()->StopAllEffects();
    EXPECT_EQ(forearmObject.Layer(), 6);
}

// Heat and frost as the weapons' particles add them through the locator: above 1 the character
// burns, far below 0 it freezes; toxicity makes it vomit with its timeline.
TEST_F(BodyEffectsBoutTest, HeatFrostAndPoisonReachTheCharacter) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto temperature =
        Modules::General::Services::GetService<Game::TobbleModule::ITobbleTemperatureHandler>();
    ASSERT_NE(temperature, nullptr);
    auto* part = Character()->Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
    temperature->AddTeperature(1.5f, part);
    Frames(2);
    auto* fire = On<Game::TobbleModule::TobbleEffect::TobbleEffect>("Effects/Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->IsActivated());
    Frames(20);
    auto* flames = On<engine::ParticleSystem>("Skeleton/Body/FireEffect");
    ASSERT_NE(flames, nullptr);
    EXPECT_GT(flames->ParticleCount(), 0);
    // Twice the heat added before, so 1.5 less 3.0 ends well below 0 without waiting for the heat
    // to relax.
    temperature->AddTeperature(-3.0f, part);
    Frames(2);
    EXPECT_FALSE(fire->IsActivated());
    // The freeze is seen as a weld on the very part that was hit; it wears off, so it is checked
    // after only two frames.
    EXPECT_TRUE(part->Welded);

    auto* toxicity = On<Game::TobbleModule::Temperature::TobbleToxicityHandler>("Effects");
    ASSERT_NE(toxicity, nullptr);
    toxicity->AddToxicity(0.9f);
    Frames(2);
    EXPECT_TRUE(toxicity->IsBlockedByVomit());
    EXPECT_TRUE(Character()->IsPlayingAnimation());
}

// Helium swells the head, lowers the character's gravity and raises its voice; after the source
// leaves it deflates back.
TEST_F(BodyEffectsBoutTest, HeliumSwellsTheHead) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* helium = On<Game::TobbleModule::Helium::TobbleHeliumController>("Effects");
    auto* inflate = On<Game::TobbleModule::Helium::TobblePartInflate>("Skeleton/Head");
    ASSERT_TRUE(helium != nullptr && inflate != nullptr);
    // A bare object is enough as a source; the same one has to be handed back for removal.
    engine::GameObject* source = engine::GameObject::Create("HeliumSource");
    helium->AddControllerToProcess(source);
    // The condition is never true, so this simply lets 3.1 s pass, long enough for the inflation
    // to reach exactly 1.
    RunUntil([] { return false; }, 3.1);
    EXPECT_FLOAT_EQ(helium->Inflate(), 1.0f);
    EXPECT_NEAR(inflate->PartCollider->Radius(), inflate->InitialRadius() * 1.5f, 1e-4f);
    // Below zero, not just reduced: at full inflation the character is pushed upwards.
    EXPECT_LT(Character()->GravityScale(), 0.0f);
    EXPECT_FALSE(helium->PitchParameter().empty());
    helium->RemoveProcessingController(source);
    // The wait is longer than the one for swelling because the inflation holds for a delay before
    // it starts to fall.
    RunUntil([] { return false; }, 3.6);
    EXPECT_FLOAT_EQ(helium->Inflate(), 0.0f);
    EXPECT_NEAR(Character()->GravityScale(), 1.0f, 1e-4f);
}

// Two hits grow a tumour that bursts into a small clone; hitting the clone kills it.
TEST_F(BodyEffectsBoutTest, HitsGrowASmallClone) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* cloning = On<Game::TobbleModule::TobbleEffect::CloningTobbleEffect>("Effects");
    ASSERT_NE(cloning, nullptr);
    auto* body = Character()->Skeleton()->GetPart(TobbleBodyPartsEnum::Body);
    cloning->Play(body, 5.0f);
    cloning->Play(body, 5.0f);
    RunUntil([] { return false; }, 1.2);
    Game::TobbleModule::TobbleEffect::CloningTobblePartEffect* grown = nullptr;
    // The tumour's place is picked at random, so the one that spawned a clone has to be searched
    // for.
    for (const auto& entry : cloning->PartEffects) {
        auto* place = dynamic_cast<Game::TobbleModule::TobbleEffect::CloningTobblePartEffect*>(entry.Get());
        if (place != nullptr && place->IsCloneSpawned()) {
            grown = place;
        }
    }
    ASSERT_NE(grown, nullptr);
    // The reference turns null when the clone is destroyed; a raw pointer would dangle and could
    // not be tested after the kill.
    engine::Ref<Game::TobbleModule::Components::TobbleClone> small(grown->SmallTobbleClone());
    ASSERT_NE(small.Get(), nullptr);
    EXPECT_EQ(small->GetTobble(), Character());
    EXPECT_EQ(small->GetTransform().Parent(), nullptr);
    small->Kill();
    Frames(2);
    EXPECT_EQ(small.Get(), nullptr);
    EXPECT_FALSE(grown->IsCloneSpawned());
}

// A blade chipping the head: the third hit knocks the character out as the split system, and the
// knock-out runs as any other (the character goes, the KO popup opens).
TEST_F(BodyEffectsBoutTest, ThreeChipsOfTheHeadKnockOut) {
    ASSERT_TRUE(BootToStandingCharacter());
    auto* head = On<Game::TobbleModule::Split::TobblePartSplit>("Skeleton/Head");
    ASSERT_NE(head, nullptr);
    bool killed = false;
    std::string source;
    // Kept as a named object because the same delegate is needed again to unsubscribe.
    engine::Delegate<void(const std::string&,
                          const Game::TobbleModule::TobbleDamageController::WeaponConfigPtr&)>
        onKilled([&](const std::string& id, const auto& config) {
            killed = true;
            source = id;
            EXPECT_NE(config, nullptr);
        });
    // The event is static and outlives the test, while the lambda refers to locals. It must be
    // removed before they go, so only EXPECT checks stand between: a failed ASSERT would return
    // with it still subscribed.
    Game::TobbleModule::TobbleDamageController::WasKilled() += onKilled;
    head->CollisionPart();
    head->CollisionPart();
    EXPECT_FALSE(killed);
    head->CollisionPart();
    Game::TobbleModule::TobbleDamageController::WasKilled() -= onKilled;
    EXPECT_TRUE(killed);
    EXPECT_EQ(source, "TOBBLE_SPLIT_SYSTEM");
    // The kill is reported within the third hit, but the popup opens later, so it gets up to 5 s.
    EXPECT_TRUE(RunUntil([] { return Visible(WindowType::Ko); }, 5.0));
}

}  // namespace
}  // namespace BodyEffectsBoutTests
