#pragma once

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::UiManager::Provisional {

// PROVISIONAL: a launch popup (subscription offer, subscription reward) until its issue replaces it:
// once visible it closes itself through the popup manager.
class ProvisionalSelfClosingWindow final : public EffectGuiBehaviour {
public:
    ProvisionalSelfClosingWindow(engine::GameObject* templateObject, engine::RectTransform* parent,
                                 WindowType type)
        : EffectGuiBehaviour(templateObject, parent, type) {}

protected:
    void OnUpdate() override;
};

}  // namespace Ui::UiManager::Provisional
