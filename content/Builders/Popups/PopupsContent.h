#pragma once

namespace engine {
class GameObject;
}

namespace Content {

// The popup family's content: the UI kit's blocks and the templates of the loader, social links,
// warning, weapon reward and offer popups, and the registration of their window classes.
class PopupsContent {
public:
    // Template paths.
    static inline const char* LoaderPopupPath = "Ui/Popups/LoaderPopup";
    static inline const char* SocialPopupPath = "Ui/Popups/SocialPopup";
    static inline const char* WarningPopupPath = "Ui/Popups/WarningPopup";
    static inline const char* WeaponRewardPath = "Ui/Popups/WeaponReward";
    static inline const char* BloodOfferPath = "Ui/Popups/Offers/BloodOffer";
    static inline const char* NoAdsOfferPath = "Ui/Popups/Offers/NoAdsOffer";
    static inline const char* PackOfferPath = "Ui/Popups/Offers/PackOffer";
    static inline const char* SocialSubscriptionOfferPath = "Ui/Popups/Offers/SocialSubscriptionOffer";
    static inline const char* SpecialX2OfferPath = "Ui/Popups/Offers/SpecialX2Offer";
    static inline const char* GetFreeWeaponInstagramOfferPath =
        "Ui/Popups/Offers/GetFreeWeaponInstagramOffer";
    static inline const char* GetFreeWeaponRewardedVideoOfferPath =
        "Ui/Popups/Offers/GetFreeWeaponRewardedVideoOffer";
    static inline const char* NoInternetPopupPath = "Ui/Popups/Offers/NoInternetPopup";
    // The KO template's lucky ticket ("_TicketReward" and its elements), as a template of its own.
    static inline const char* TicketRewardPath = "Ui/Kit/TicketReward";

    // Registers the templates and the window classes; once at start-up, before the first scene.
    static void Register();
    // Builds the lucky-ticket block under the parent (for the KO template); its root is
    // "_TicketReward".
    static engine::GameObject* BuildTicketBlock(engine::GameObject& parent);
};

}  // namespace Content
