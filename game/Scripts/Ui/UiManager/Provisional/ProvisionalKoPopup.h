#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::UiManager::Provisional {

// PROVISIONAL: the knock-out popup until the result issue replaces it: "KO", the coins of the bout
// (the economics service's LastSoftCoinTotalReward, truncated) in "_Result" and "_CloseButton",
// which closes it through the popup manager.
class ProvisionalKoPopup : public EffectGuiBehaviour {
public:
    static inline const std::string ResultKey = "_Result";
    static inline const std::string CloseButtonKey = "_CloseButton";

    ProvisionalKoPopup(engine::GameObject* templateObject, engine::RectTransform* parent)
        : EffectGuiBehaviour(templateObject, parent, WindowType::Ko) {}

    void Create() override;
    void Hide(bool dropItem, bool outSide) override;
    void Drop() override;

private:
    void Unwire();

    engine::Ref<engine::Button> closeButton;
};

}  // namespace Ui::UiManager::Provisional
