/*
 * Gives offer popups their button wiring, purchase flow and element lookups. Create attaches
 * listeners that call the virtual click handlers, so a derived class changes behaviour by
 * overriding them. A derived class starts Purchase, and the store's answer comes back through a
 * callback that may run OnSuccess. Drop detaches the listeners and sets the flag that makes late
 * answers harmless to a dropped popup.
 */
#include "game/Scripts/Ui/Popups/OfferPopups/OfferPopup.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/Scripts/Ui/Popups/OfferPopups/OfferStore.h"
#include "game/Scripts/Ui/Popups/UiPopupServices.h"

namespace Ui::Popups::OfferPopups {

OfferPopup::OfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type)
    : EffectGuiBehaviour(templateObject, parent, type) {}

void OfferPopup::Create() {
    EffectGuiBehaviour::Create();
    // Detach listeners left by an earlier Create; otherwise one press would run the handler twice.
    Unwire();
    engine::Button* button = nullptr;
    if (TryGetElementComponent(ApplyButtonKey, button) && button != nullptr) {
        applyButton = engine::Ref<engine::Button>(button);
        applyListener = button->OnClick().AddListener([this] { OnApplyButtonClicked(); });
    } else {
        engine::Log::Warning("[OfferPopup] no _ApplyButton");
    }
    // The same pointer serves three lookups, so it is cleared each time to keep a previous button
    // from passing the null check.
    button = nullptr;
    if (TryGetElementComponent(CloseButtonKey, button) && button != nullptr) {
        closeButton = engine::Ref<engine::Button>(button);
        closeListener = button->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    } else {
        engine::Log::Warning("[OfferPopup] no _CloseButton");
    }
    button = nullptr;
    // The background button is optional, so its absence is not logged.
    if (TryGetElementComponent(BackgroundKey, button) && button != nullptr) {
        backgroundButton = engine::Ref<engine::Button>(button);
        backgroundListener = button->OnClick().AddListener([this] { OnCloseButtonClicked(); });
    }
    UiPopupServices::PlaySound("UI/popup_appear");
}

void OfferPopup::Hide(bool drop, bool outSideCall) {
    EffectGuiBehaviour::Hide(drop, outSideCall);
}

void OfferPopup::Drop() {
    // Only the first Drop unwires, while the base Drop runs on each call. The flag is set first,
    // so a purchase answer arriving from here on is ignored.
    if (!dropped) {
        dropped = true;
        Unwire();
    }
    EffectGuiBehaviour::Drop();
}

void OfferPopup::OnApplyButtonClicked() {
    UiPopupServices::PlaySound("UI/button_click");
}

void OfferPopup::OnSuccess() {
    // Only the apply button is detached; close and background keep working while a success
    // animation plays. Clearing the reference makes a later Unwire skip this button.
    if (applyButton) {
        applyButton->OnClick().RemoveListener(applyListener);
    }
    applyButton = nullptr;
}

void OfferPopup::OnCloseButtonClicked() {
    UiPopupServices::PlaySound("UI/button_click");
    // Type() is the window type given to the constructor, so derived popups need no close handler
    // of their own.
    UiPopupServices::HidePopup(Type());
}

void OfferPopup::Purchase(const std::string& purchaseId) {
    // The store may answer after the popup is destroyed, so the callback holds a weak reference; a
    // strong one would keep the popup alive until the answer.
    const std::weak_ptr<EffectGuiBehaviour> self = weak_from_this();
    OfferStore::Current().PurchaseItem(purchaseId, engine::Delegate<void(bool)>([self, this](bool success) {
                                           const auto alive = self.lock();
                                           // The order matters: alive is tested before dropped and
                                           // succeeded, because those are read through this, which
                                           // is valid only once the lock has succeeded. The locked
                                           // pointer also keeps the popup alive during OnSuccess.
                                           // A false answer changes nothing, so the player can
                                           // press apply again.
                                           if (!success || !alive || dropped || succeeded) {
                                               return;
                                           }
                                           // Set before OnSuccess runs, so a repeated true answer,
                                           // even one arriving from inside OnSuccess, is dropped.
                                           succeeded = true;
                                           OnSuccess();
                                       }));
}

void OfferPopup::ShowPrice(const std::string& purchaseId) {
    if (engine::Text* text = FindText(PriceTextKey)) {
        text->SetText(OfferStore::Current().GetPrice(purchaseId));
    }
}

// A missing element is logged and returned as nullptr; callers test the result and leave out just
// that part of the popup.
engine::Text* OfferPopup::FindText(const char* key) const {
    engine::Text* text = nullptr;
    if (!TryGetElementComponent(key, text) || text == nullptr) {
        engine::Log::Warning(std::string("[OfferPopup] no text ") + key);
        return nullptr;
    }
    return text;
}

engine::Image* OfferPopup::FindImage(const char* key) const {
    engine::Image* image = nullptr;
    if (!TryGetElementComponent(key, image) || image == nullptr) {
        engine::Log::Warning(std::string("[OfferPopup] no image ") + key);
        return nullptr;
    }
    return image;
}

engine::RectTransform* OfferPopup::FindRectangle(const char* key) const {
    engine::GameObject* element = nullptr;
    if (!TryGetElement(key, element) || element == nullptr) {
        engine::Log::Warning(std::string("[OfferPopup] no element ") + key);
        return nullptr;
    }
    // May still be null without a warning when the element exists but has no RectTransform.
    return element->GetComponent<engine::RectTransform>();
}

// Can be called repeatedly: each reference is cleared after its listener is removed, so a second
// call finds nothing to detach.
void OfferPopup::Unwire() {
    if (applyButton) {
        applyButton->OnClick().RemoveListener(applyListener);
    }
    if (closeButton) {
        closeButton->OnClick().RemoveListener(closeListener);
    }
    if (backgroundButton) {
        backgroundButton->OnClick().RemoveListener(backgroundListener);
    }
    applyButton = nullptr;
    closeButton = nullptr;
    backgroundButton = nullptr;
}

}  // namespace Ui::Popups::OfferPopups
