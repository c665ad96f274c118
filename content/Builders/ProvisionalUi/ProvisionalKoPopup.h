#pragma once

#include "content/Builders/ProvisionalUi/ProvisionalWindow.h"

namespace Content::ProvisionalUi {

// PROVISIONAL: the knock-out popup until the result screens land: "KO", the coins of the bout
// (the economics service's LastSoftCoinTotalReward, truncated) and a close button that hides it.
class ProvisionalKoPopup final : public ProvisionalWindow {
public:
    static constexpr int SortingOrder = 500;

    ProvisionalKoPopup() : ProvisionalWindow(Ui::UiManager::WindowType::Ko) {}

    // Draws the popup when it opens.
    void Draw();
};

}  // namespace Content::ProvisionalUi
