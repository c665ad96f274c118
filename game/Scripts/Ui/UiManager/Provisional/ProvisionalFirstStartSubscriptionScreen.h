#pragma once

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::UiManager::Provisional {

// PROVISIONAL: the first-launch subscription screen until the subscription issue replaces it: once
// visible it shows the HUD screen, which replaces (hides) it.
class ProvisionalFirstStartSubscriptionScreen final : public EffectGuiBehaviour {
public:
    ProvisionalFirstStartSubscriptionScreen(engine::GameObject* templateObject, engine::RectTransform* parent)
        : EffectGuiBehaviour(templateObject, parent, WindowType::FirstStartSubscription) {}

protected:
    void OnUpdate() override;

private:
    bool done = false;
};

}  // namespace Ui::UiManager::Provisional
