#pragma once

#include "engine/math/Color.h"

namespace Content {

// The templates of the result and reward screens and the registration of their window classes: the
// knock-out popup ("Ui/Popups/Ko"), the subscriber's reward popup, the subscription sale, the
// first launch's introduction and the percent-weapon popup.
class ResultContent {
public:
    static inline const char* KoPopupPath = "Ui/Popups/Ko";
    static inline const char* SubscriptionRewardPopupPath = "Ui/Popups/SubscriptionRewardPopup";
    static inline const char* SubscriptionScreenPath = "Ui/Screens/Subscription";
    static inline const char* FirstStartSubscriptionPath = "Ui/Screens/FirstStartSubscription";
    static inline const char* GetPercentWeaponPopupPath = "Ui/Popups/GetPercentWeaponOffer";

    // Registers the templates and the classes (after the popup family, whose provisional KO popup
    // they replace).
    static void Register();
    // SubscriptionScreen for the window type Subscription (the game calls it beside Register; suites
    // that open the sale without the launch call it themselves).
    static void RegisterSubscriptionSale();
    // The first-start introduction's backdrop, which fills the window.
    static engine::Color FirstStartBackdropColor() { return {0.30f, 0.16f, 0.45f, 1.0f}; }
};

}  // namespace Content
