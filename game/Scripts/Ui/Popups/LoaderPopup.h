#pragma once

#include "engine/async/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups {

// Darkens the screen while the purchases service buys or restores; the same service closes it.
// Always tapable and Visible from Create on, so it can be closed in the frame it opened.
class LoaderPopup : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* BackgroundKey = "_Background";
    static constexpr float FadingTime = 0.3f;

    LoaderPopup(engine::GameObject* templateObject, engine::RectTransform* parent);

    bool IsTapable() const override { return true; }
    void Create() override;
    void Drop() override;

private:
    engine::TweenPtr future;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Ui::Popups
