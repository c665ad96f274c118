#pragma once

namespace Content {

// The in-game HUD's content: the HUD screen's template with its counters, buttons, weapon icon,
// favourites bar, offers column and health bar, the favourite item, the tutorial hint, the screen blood
// overlay, and the registration of both window classes.
class HudContent {
public:
    static inline const char* MainUiPath = "Ui/Screens/MainUi";
    static inline const char* FavoriteWeaponItemPath = "Ui/Screens/Main/FavoriteWeaponItem";
    static inline const char* TutorialHintPath = "Ui/Screens/Main/TutorialHint";
    static inline const char* BloodEffectPath = "Ui/Popups/Effects/BloodEffect";
    // The HUD's offers column and its two buttons.
    static inline const char* OffersPanelName = "MainUiOffersPanel";
    static inline const char* SlotsRouletteOfferName = "_SlotsRouletteOfferButton";
    static inline const char* TryForFreeOfferName = "_TryForFreeOfferButton";

    // Registers the templates and the window classes; once at start-up, before the first scene.
    static void Register();
};

}  // namespace Content
