#pragma once

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::UiManager::Provisional {

// PROVISIONAL: the HUD screen until the HUD issue replaces it: an empty full-screen window that
// stays open.
class ProvisionalMainUi final : public EffectGuiBehaviour {
public:
    ProvisionalMainUi(engine::GameObject* templateObject, engine::RectTransform* parent)
        : EffectGuiBehaviour(templateObject, parent, WindowType::MainUi) {}
};

}  // namespace Ui::UiManager::Provisional
