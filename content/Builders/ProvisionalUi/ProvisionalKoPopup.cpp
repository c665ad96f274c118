/*
 * Builds the knock-out popup on a canvas of its own, reading the coin total once per draw, so a
 * later change of the total does not reach the label.
 */
#include "content/Builders/ProvisionalUi/ProvisionalKoPopup.h"

#include <cmath>
#include <string>

#include "engine/platform_ui/OverlayWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Content::ProvisionalUi {

void ProvisionalKoPopup::Draw() {
    using namespace engine;
    const auto economics = Game::GameServices::GameServicesHub::EconomicsService();
    // Without an economics service the popup still opens and shows 0.
    const float coins = economics ? economics->LastSoftCoinTotalReward() : 0.0f;
    Canvas* canvas = overlay::CreateCanvas("KoPopup", SortingOrder);
    drawn = &canvas->GetGameObject();
    Transform& root = canvas->GetTransform();
    Image* panel =
        overlay::AddPanel(root, "Panel", Color(0.1f, 0.1f, 0.15f, 0.9f), {0.25f, 0.25f}, {0.75f, 0.75f});
    overlay::AddLabel(panel->GetTransform(), "Title", "KO", 48, {0.05f, 0.6f}, {0.95f, 0.95f},
                      Color(1.0f, 0.85f, 0.2f, 1.0f));
    // Truncation cuts the fraction instead of rounding, so 149.8 coins read "149".
    overlay::AddLabel(panel->GetTransform(), "Result", std::to_string(static_cast<long>(std::trunc(coins))),
                      28, {0.05f, 0.35f}, {0.95f, 0.6f});
    Button* close = overlay::AddButton(panel->GetTransform(), "Close Button", "Close", 20,
                                       Color(0.2f, 0.6f, 0.3f, 1.0f), {0.3f, 0.07f}, {0.7f, 0.27f});
    // The listener holds a plain pointer to this popup, so the popup must outlive the button.
    close->OnClick().AddListener([this] { Hide(); });
}

}  // namespace Content::ProvisionalUi
