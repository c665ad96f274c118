#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Popups::OfferPopups {

// The base of the offer popups: wires "_ApplyButton" and "_CloseButton" (and a button on
// "_Background", which closes like the close button) to the three virtual operations and plays the
// popup's sounds. A purchase popup buys through Purchase; its success runs OnSuccess once.
class OfferPopup : public UiManager::EffectGuiBehaviour {
public:
    static inline const char* ApplyButtonKey = "_ApplyButton";
    static inline const char* CloseButtonKey = "_CloseButton";
    static inline const char* BackgroundKey = "_Background";
    static inline const char* PriceTextKey = "_PriceText";

    void Create() override;
    void Hide(bool drop, bool outSideCall) override;
    void Drop() override;

    // Plays the click.
    virtual void OnApplyButtonClicked();
    // Unwires the apply button, so a completed offer cannot be applied again while it closes.
    virtual void OnSuccess();
    // Plays the click and hides the popup's own type through the popup manager.
    virtual void OnCloseButtonClicked();

    bool IsApplyWired() const { return applyButton.Get() != nullptr; }

protected:
    OfferPopup(engine::GameObject* templateObject, engine::RectTransform* parent, UiManager::WindowType type);

    // Starts the store's purchase of the item; success runs OnSuccess (unless the popup is gone
    // or already succeeded), failure leaves the popup applicable.
    void Purchase(const std::string& purchaseId);
    // "_PriceText": the store's price of the item.
    void ShowPrice(const std::string& purchaseId);
    engine::Text* FindText(const char* key) const;
    engine::Image* FindImage(const char* key) const;
    engine::RectTransform* FindRectangle(const char* key) const;
    bool IsDropped() const { return dropped; }

private:
    void Unwire();

    engine::Ref<engine::Button> applyButton;
    engine::BoundEvent<>::Listener applyListener;
    engine::Ref<engine::Button> closeButton;
    engine::BoundEvent<>::Listener closeListener;
    engine::Ref<engine::Button> backgroundButton;
    engine::BoundEvent<>::Listener backgroundListener;
    bool succeeded = false;
    bool dropped = false;
};

}  // namespace Ui::Popups::OfferPopups
