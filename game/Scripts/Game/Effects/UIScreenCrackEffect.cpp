/*
 * Schedules the crack's whole life in Start as one tween: delay, fade to alpha 0, then
 * destruction, 5.2 s in all.
 */
#include "game/Scripts/Game/Effects/UIScreenCrackEffect.h"

#include "engine/async/Tween.h"
#include "engine/async_ui/UiTweens.h"
#include "engine/scene/GameObject.h"

namespace Game::Effects {

void UIScreenCrackEffect::Start() {
    // Without an image nothing is scheduled, so this component does not destroy the object.
    if (crackImage == nullptr) {
        return;
    }
    engine::GameObject* object = &GetGameObject();
    engine::UiTweens::Fade(crackImage.Get(), 0.0f, FadeSeconds)
        ->SetDelay(VisibleSeconds)
        ->OnComplete([object] { engine::Object::Destroy(object); });
}

void UIScreenCrackEffect::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(crackImage);
}

}  // namespace Game::Effects
