/*
 * Drives a panel that opens the store's rating link and animates its own scale. Create looks up
 * the links, wires the button once and starts the fade in; the owner calls FadeOut and can wait on
 * the tween it returns. Both fades share the one tween in future, so starting either cancels the
 * other, and Drop cancels whatever is left.
 */
#include "game/Scripts/Ui/Popups/RateUsPopup.h"

#include "engine/async/Tweens.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferConfigLookup.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups {

using Game::BusinessLogic::Descriptions::OfferDescriptions::RateUsOfferConfig;
using Game::BusinessLogic::Models::OfferType;

RateUsPopup::RateUsPopup(engine::GameObject* element) : GUIBehaviour(element) {}

void RateUsPopup::Create() {
    GUIBehaviour::Create();
    CreateElementsMap("_");
    rateUsConfig = OfferPopups::OfferConfigLookup::Get<RateUsOfferConfig>(OfferType::RateUsOffer);
    if (!rateUsConfig) {
        engine::Log::Warning("[RateUsPopup] no RateUsOffer configuration: the button opens nothing");
    }
    engine::Button* button = nullptr;
    // The check for an empty Ref keeps a repeated Create from adding a second listener, which
    // would open the link twice per tap.
    if (!buttonRateUs && TryGetElementComponent(ButtonRateUsKey, button) && button != nullptr) {
        buttonRateUs = engine::Ref<engine::Button>(button);
        listener = button->OnClick().AddListener([this] { OnButtonRateUsClicked(); });
    }
    FadeIn();
}

void RateUsPopup::OnButtonRateUsClicked() {
    std::string link;
    if (rateUsConfig) {
        link = engine::Application::Platform() == engine::RuntimePlatform::Android
                   ? rateUsConfig->AndroidRateUsLink()
                   : rateUsConfig->AppleRateUsLink();
    }
    UiPopupServices::PlaySound("UI/button_click");
    UiPopupServices::OpenLink(link);
}

void RateUsPopup::FadeIn() {
    CancelFade();
    engine::Transform* panel = rectangle() != nullptr ? &rectangle()->GetTransform() : nullptr;
    if (panel == nullptr) {
        return;
    }
    // The scale is set to zero at once, so the panel isn't seen at full size before the sequence
    // starts; the whole bounce lasts 0.45 s.
    panel->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    future =
        engine::Tweens::Sequence()
            ->Append(engine::Tweens::Scale(panel, 1.1f, FadingTime)->SetEase(engine::Ease::Linear))
            ->Append(engine::Tweens::Scale(panel, 1.0f, FadingBounceTime)->SetEase(engine::Ease::OutSine));
}

// Shrinks from whatever scale the panel has, even halfway through a fade in. Returns null when
// there is no panel, so the owner has to check before waiting on it.
engine::TweenPtr RateUsPopup::FadeOut() {
    CancelFade();
    engine::Transform* panel = rectangle() != nullptr ? &rectangle()->GetTransform() : nullptr;
    if (panel == nullptr) {
        return nullptr;
    }
    future = engine::Tweens::Scale(panel, 0.0f, FadingTime)->SetEase(engine::Ease::Linear);
    return future;
}

void RateUsPopup::Drop() {
    // The tween holds a raw pointer to the panel's transform, so it is stopped before the base
    // class drops the panel.
    CancelFade();
    if (buttonRateUs) {
        buttonRateUs->OnClick().RemoveListener(listener);
    }
    buttonRateUs = nullptr;
    GUIBehaviour::Drop();
}

void RateUsPopup::CancelFade() {
    if (future) {
        future->Kill();
        future.reset();
    }
}

}  // namespace Ui::Popups
