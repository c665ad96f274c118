/*
 * Turns banner settings into a visible placeholder: Show computes the layout, applies it to the
 * object's own rectangle, writes the label and activates the object, which is also the state
 * IsShowing reports.
 */
#include "game/AdvertisingPlugin/Runtime/Scripts/Editor/BannerView.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Modules::Advertising {

engine::RectTransform* BannerView::ViewRect() const {
    return GetGameObject().GetComponent<engine::RectTransform>();
}

engine::Text* BannerView::ViewText() const {
    // The true argument includes inactive children, since the label is written while the banner
    // may still be hidden.
    return GetGameObject().GetComponentInChildren<engine::Text>(true);
}

void BannerView::Show(const std::string& placementName, const CustomBannerSettings& settings) {
    // The orientation is read once per call, so a later rotation takes effect at the next Show.
    const BannerViewSettings layout = settings.Layout(engine::Screen::Orientation());
    if (auto* rect = ViewRect()) {
        rect->SetAnchorMin(layout.anchor);
        rect->SetAnchorMax(layout.anchor);
        rect->SetAnchoredPosition(layout.positionShift);
        rect->SetSizeDelta(layout.size);
    }
    if (auto* text = ViewText()) {
        text->SetText("BANNER: " + placementName);
    }
    GetGameObject().SetActive(true);
}

void BannerView::Hide() {
    GetGameObject().SetActive(false);
}

bool BannerView::IsShowing() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace Modules::Advertising
