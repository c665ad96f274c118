/*
 * Shows a damage mark on each hit and hides it again once its stay has run out. ApplyDamage
 * activates the object, picks the step that follows from the sprite's present alpha and starts a
 * wait, which Update counts down frame by frame. When the wait ends, the object is hidden and the
 * step count returns to zero. A kill reported by the damage controller stops the wait, so the mark
 * then stays as it is until another hit.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageTextureMarkFade.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule::Components {

void TobbleDamageTextureMarkFade::Initialize() {
    // The flag keeps a second Initialize from adding the handler twice, and lets Unsubscribe run
    // any number of times.
    if (!subscribed) {
        TobbleDamageController::WasKilled().Add(this, &TobbleDamageTextureMarkFade::OnKilled);
        subscribed = true;
    }
    engine::Log::Warning("NotImplementedException", GetGameObject().Name());
}

void TobbleDamageTextureMarkFade::OnKilled(const std::string&, const WeaponConfigPtr&) {
    // Only the first kill after Initialize is heard, because the handler removes itself here.
    Unsubscribe();
    waiting = false;
}

void TobbleDamageTextureMarkFade::Unsubscribe() {
    if (subscribed) {
        TobbleDamageController::WasKilled().Remove(this, &TobbleDamageTextureMarkFade::OnKilled);
        subscribed = false;
    }
}

void TobbleDamageTextureMarkFade::ApplyDamage() {
    if (!GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(true);
    }
    waiting = false;
    if (spriteRenderer) {
        const float alpha = spriteRenderer->GetColor().a;
        for (std::size_t i = 0; i < states.size(); ++i) {
            // The first state with an alpha above the sprite's becomes the current step: with
            // states 0.3, 0.6, 1.0 and a sprite alpha of 0.5, that is index 1, and the increment
            // below makes it 2. When no state is higher, the count from earlier hits stands.
            if (states[i].alpha > alpha) {
                currentDamageTimes = static_cast<int>(i);
                break;
            }
        }
    }
    if (currentDamageTimes < static_cast<int>(states.size())) {
        if (spriteRenderer) {
            StartWait(*spriteRenderer);
        }
        ++currentDamageTimes;
    } else if (lastState) {
        lastState->GetGameObject().SetActive(true);
        StartWait(*lastState);
    }
}

void TobbleDamageTextureMarkFade::StartWait(engine::SpriteRenderer& renderer) {
    renderer.SetColor(renderer.GetColor());
    waitedMilliseconds = 0;
    // Times are compared in whole milliseconds: a stay of 5.0 seconds becomes 5000, and frames of
    // 0.016 seconds add 16 each, so the 313th frame ends it. A stay of zero or less ends at the
    // next Update.
    stayMilliseconds = std::lround(markStayTime * 1000.0f);
    waiting = true;
}

void TobbleDamageTextureMarkFade::Update() {
    if (!waiting) {
        return;
    }
    waitedMilliseconds += std::lround(engine::Time::DeltaTime() * 1000.0f);
    if (waitedMilliseconds < stayMilliseconds) {
        return;
    }
    waiting = false;
    // lastState may sit on an object of its own, so it is hidden separately from the mark.
    if (lastState && lastState->GetGameObject().ActiveSelf()) {
        lastState->GetGameObject().SetActive(false);
    }
    GetGameObject().SetActive(false);
    currentDamageTimes = 0;
    if (destroySceneObjectOnFinish) {
        engine::Object::Destroy(&GetGameObject());
    }
}

void TobbleDamageTextureMarkFade::OnDestroy() {
    waiting = false;
    // The kill event is reached through the class, not through an instance, so it can outlive this
    // component and must not keep its handler.
    Unsubscribe();
}

}  // namespace Game::TobbleModule::Components
