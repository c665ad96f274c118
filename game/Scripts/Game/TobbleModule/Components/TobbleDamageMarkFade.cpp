/*
 * Times a damage mark's stay, fade and removal with tweens that share the component as their id.
 * ApplyDamage kills whatever is pending under that id and starts the stay again, and Finish hides
 * the object and may destroy it.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleDamageMarkFade.h"

#include "engine/async/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Game::TobbleModule::Components {

void TobbleDamageMarkFade::Initialize() {
    GetGameObject().SetActive(true);
}

void TobbleDamageMarkFade::ApplyDamage() {
    // A stay time of -1 or less means no timer is started, so the mark remains.
    if (markStayTime <= -1.0f) {
        return;
    }
    engine::Tweens::Kill(this);
    running = true;
    engine::Ref<TobbleDamageMarkFade> self(this);
    engine::Tweens::DelayedCall(markStayTime, [self] {
        TobbleDamageMarkFade* mark = self.Get();
        if (mark == nullptr) {
            return;
        }
        // Without a fade the mark ends right after its stay. With a stay of 2 and a fade of 0.5,
        // Finish comes 2.5 after the last ApplyDamage.
        if (!mark->fadeWithSprite || mark->timeToFade <= 0.0f) {
            mark->Finish();
            return;
        }
        for (const auto& handle : mark->FadingSpriteRenderers) {
            engine::Ref<engine::SpriteRenderer> renderer = handle;
            if (renderer == nullptr) {
                continue;
            }
            const engine::Color from = renderer->GetColor();
            engine::Tweens::Value(0.0f, 1.0f, mark->timeToFade,
                                  [renderer, from](float t) {
                                      if (auto* target = renderer.Get()) {
                                          // Blends towards white while alpha drops to zero: red
                                          // 0.2 and alpha 0.8 become 0.6 and 0.4 at t = 0.5.
                                          target->SetColor(engine::Color(
                                              from.r + (1.0f - from.r) * t, from.g + (1.0f - from.g) * t,
                                              from.b + (1.0f - from.b) * t, from.a * (1.0f - t)));
                                      }
                                  })
                ->SetEase(engine::Ease::Linear)
                ->SetId(mark);
        }
        // Finishing has its own timer instead of hanging on a sprite's tween, so it also happens
        // when the list holds no live renderer.
        engine::Tweens::DelayedCall(mark->timeToFade, [self] {
            if (TobbleDamageMarkFade* faded = self.Get()) {
                faded->Finish();
            }
        })->SetId(mark);
    })->SetId(this);
}

void TobbleDamageMarkFade::Finish() {
    running = false;
    GetGameObject().SetActive(false);
    // Without destruction the object stays inactive, and Initialize can show it again.
    if (!destroySceneObjectOnFinish) {
        return;
    }
    if (auto* destroyer = sceneObjectDestroyer.Get()) {
        destroyer->DestroySceneObject();
    } else {
        engine::Object::Destroy(&GetGameObject());
    }
}

void TobbleDamageMarkFade::OnDestroy() {
    engine::Tweens::Kill(this);
}

}  // namespace Game::TobbleModule::Components
