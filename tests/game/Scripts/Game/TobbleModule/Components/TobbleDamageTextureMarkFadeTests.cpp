/*
 * Tests a damage mark that appears on a hit, stays for a set time and then hides, with each new
 * hit starting the stay again. The fixture builds the mark and its last-state sprite by hand, both
 * inactive, and the tests move time on with RunFrames. A knock-out raised through the WasKilled
 * event cancels the wait.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Basement/State/GameState.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageTextureMarkFade.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"
#include "tests/game/Scripts/Game/TobbleModule/TobbleFixture.h"

namespace TobbleDamageTextureMarkFadeTests {
namespace {

using Game::TobbleModule::TobbleDamageController;
using Game::TobbleModule::Components::TextureMarkState;
using Game::TobbleModule::Components::TobbleDamageTextureMarkFade;

// A hidden texture mark (sprite alpha 0.1) with a hidden last-state sprite below it, staying 1 s.
class TobbleDamageTextureMarkFadeTest : public TobbleTests::TobbleFixture {
protected:
    void SetUp() override {
        TobbleFixture::SetUp();
        engine::GameObject* object = Create("Mark");
        sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.1f));
        engine::GameObject* last = Create("LastState", &object->GetTransform());
        lastSprite = last->AddComponent<engine::SpriteRenderer>();
        last->SetActive(false);
        mark = object->AddComponent<TobbleDamageTextureMarkFade>();
        mark->spriteRenderer = sprite;
        mark->lastState = lastSprite;
        mark->markStayTime = 1.0f;
        object->SetActive(false);
    }
    void TearDown() override {
        Basement::GameState::Forget();
        TobbleFixture::TearDown();
    }
    bool Shown() const { return mark->GetGameObject().ActiveSelf(); }

    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* lastSprite = nullptr;
    TobbleDamageTextureMarkFade* mark = nullptr;
};

TEST_F(TobbleDamageTextureMarkFadeTest, AHitShowsTheMarkForItsStayAndANewHitRestartsIt) {
    mark->states = {TextureMarkState{0.5f}, TextureMarkState{0.9f}};
    mark->Initialize();
    EXPECT_TRUE(log->Contains("NotImplementedException"));
    mark->ApplyDamage();
    EXPECT_TRUE(Shown());
    // The sprite's alpha of 0.1 is below the first state's 0.5, so counting starts at index 0 and
    // the hit brings it to 1.
    EXPECT_EQ(mark->CurrentDamageTimes(), 1) << "the first state above the sprite's alpha, then one more";
    RunFrames(40);  // 0.8 s
    mark->ApplyDamage();
    RunFrames(40);
    EXPECT_TRUE(Shown()) << "the second hit started the stay again";
    // A frame is 0.02 s. After 80 frames 1.6 s have passed since the first hit but only 0.8 s
    // since the second; these 15 make it 1.1 s, past the 1 s stay.
    RunFrames(15);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(mark->CurrentDamageTimes(), 0);
}

TEST_F(TobbleDamageTextureMarkFadeTest, PastTheLastStateTheLastSpriteShowsAndBothHideAndGo) {
    mark->destroySceneObjectOnFinish = true;
    // The handle turns false once the component is destroyed, which the raw pointer cannot show.
    engine::Ref<TobbleDamageTextureMarkFade> handle(mark);
    mark->ApplyDamage();
    EXPECT_TRUE(lastSprite->GetGameObject().ActiveSelf()) << "no states: straight to the last one";
    // This is 1.04 s, just over the stay.
    RunFrames(52);
    EXPECT_FALSE(handle) << "destroyed when finished";
}

TEST_F(TobbleDamageTextureMarkFadeTest, AKnockOutEndsTheWaitAndADestroyedMarkNoLongerListens) {
    mark->states = {TextureMarkState{0.5f}};
    mark->Initialize();
    mark->ApplyDamage();
    TobbleDamageController::WasKilled().Invoke("Finger", nullptr);
    // Two seconds is twice the stay, so a wait still running would have hidden the mark.
    RunFrames(100);
    EXPECT_TRUE(Shown()) << "the wait was cancelled, so the mark stays";
    EXPECT_FALSE(mark->IsWaiting());
    // Listening again, then destroyed: a later knock-out must not reach the freed component.
    mark->Initialize();
    // The frame after this lets the destruction finish before the event is raised again.
    engine::Object::Destroy(&mark->GetGameObject());
    RunFrame();
    TobbleDamageController::WasKilled().Invoke("Finger", nullptr);
}

}  // namespace
}  // namespace TobbleDamageTextureMarkFadeTests
