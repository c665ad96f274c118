/*
 * Gives two placeholder windows their update step: one opens the main UI screen a single time, the
 * other closes itself, both through services looked up at that moment.
 */
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/UiManager/Provisional/ProvisionalFirstStartSubscriptionScreen.h"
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
    // Set before the services are tried, so a missing service is not retried on later updates.
    done = true;
    if (const auto ui = GameServicesHub::UiService()) {
        if (const auto screens = ui->ScreenManager()) {
            screens->Show(WindowType::MainUi, WindowType::None, 0.0f);
        }
    }
}

void ProvisionalSelfClosingWindow::OnUpdate() {
    const auto popups = Popups();
    // Compares the instance, not just the type: hiding by type could otherwise close another popup
    // registered under it. A window the manager does not hold hides itself directly.
    if (popups && popups->TryGetActivePopup(Type()).get() == this) {
        popups->Hide(Type());
    } else {
        Hide(true, false);
    }
}

}  // namespace Ui::UiManager::Provisional
