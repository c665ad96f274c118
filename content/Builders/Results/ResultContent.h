#pragma once

namespace Content {

// The templates of the result and reward screens and the registration of their window classes: the
// knock-out popup ("Ui/Popups/Ko"), the subscriber's reward popup and the subscription sale.
class ResultContent {
public:
    static inline const char* KoPopupPath = "Ui/Popups/Ko";
    static inline const char* SubscriptionRewardPopupPath = "Ui/Popups/SubscriptionRewardPopup";
    static inline const char* SubscriptionScreenPath = "Ui/Screens/Subscription";

    // Registers the templates and the classes (after the popup family, whose provisional KO popup
    // they replace).
    static void Register();
    // SubscriptionScreen for the window type Subscription. Not part of Register yet: the launch opens
    // the sale after the warning, and the launch's window tests still expect the provisional sale,
    // which closes itself; the game keeps the provisional one until they close the real one.
    static void RegisterSubscriptionSale();
};

}  // namespace Content
