#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/UiManager/Provisional/ProvisionalFirstStartSubscriptionScreen.h"
#include "game/Scripts/Ui/UiManager/Provisional/ProvisionalKoPopup.h"
#include "game/Scripts/Ui/UiManager/Provisional/ProvisionalSelfClosingWindow.h"

namespace Ui::UiManager::Provisional {

using Game::GameServices::GameServicesHub;

namespace {

std::shared_ptr<IUiPopupManager> Popups() {
    const auto ui = GameServicesHub::UiService();
    return ui ? ui->PopupManager() : nullptr;
}

}  // namespace

void ProvisionalFirstStartSubscriptionScreen::OnUpdate() {
    if (done) {
        return;
    }
    done = true;
    if (const auto ui = GameServicesHub::UiService()) {
        if (const auto screens = ui->ScreenManager()) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
    }
}

void ProvisionalSelfClosingWindow::OnUpdate() {
    const auto popups = Popups();
    if (popups && popups->TryGetActivePopup(Type()).get() == this) {
        popups->Hide(Type());
    } else {
        Hide(true, false);
    }
}

void ProvisionalKoPopup::Create() {
    EffectGuiBehaviour::Create();
    const auto economics = GameServicesHub::EconomicsService();
    const float coins = economics ? economics->LastSoftCoinTotalReward() : 0.0f;
    engine::Text* result = nullptr;
    if (TryGetElementComponent<engine::Text>(ResultKey, result) && result != nullptr) {
        result->SetText(std::to_string(static_cast<long>(std::trunc(coins))));
    }
    engine::Button* button = nullptr;
    if (TryGetElementComponent<engine::Button>(CloseButtonKey, button) && button != nullptr) {
        Unwire();
        closeButton = button;
        button->OnClick().AddListener([this] {
            if (const auto popups = Popups()) {
                popups->Hide(WindowType::Ko);
            }
        });
    }
}

void ProvisionalKoPopup::Hide(bool dropItem, bool outSide) {
    EffectGuiBehaviour::Hide(dropItem, outSide);
    if (CurrentState() != EffectGUIBehaviourState::Constructed) {
        Unwire();
    }
}

void ProvisionalKoPopup::Drop() {
    Unwire();
    EffectGuiBehaviour::Drop();
}

void ProvisionalKoPopup::Unwire() {
    if (engine::Button* button = closeButton.Get()) {
        button->OnClick().RemoveAllListeners();
    }
    closeButton = nullptr;
}

}  // namespace Ui::UiManager::Provisional
