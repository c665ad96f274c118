/*
 * Opens a loader window by fading its background in, and stops that fade when the window is
 * dropped.
 */
#include "game/Scripts/Ui/Popups/LoaderPopup.h"

#include "engine/async_ui/UiTweens.h"

namespace Ui::Popups {

LoaderPopup::LoaderPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
    : EffectGuiBehaviour(templateObject, parent, UiManager::WindowType::LoaderPopup) {}

void LoaderPopup::Create() {
    EffectGuiBehaviour::Create();
    // A fade left by an earlier Create is killed, so two tweens do not drive the alpha together.
    if (future) {
        future->Kill();
        future.reset();
    }
    engine::CanvasGroup* group = nullptr;
    // Without a background group the fade is skipped, and the popup still becomes Visible.
    if (TryGetElementComponent(BackgroundKey, group) && group != nullptr) {
        canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        group->SetAlpha(0.0f);
        future = engine::UiTweens::Fade(group, 1.0f, FadingTime)->SetEase(engine::Ease::Linear);
    }
    SetState(UiManager::EffectGUIBehaviourState::Visible);
}

void LoaderPopup::Drop() {
    if (future) {
        future->Kill();
        future.reset();
    }
    EffectGuiBehaviour::Drop();
}

}  // namespace Ui::Popups
