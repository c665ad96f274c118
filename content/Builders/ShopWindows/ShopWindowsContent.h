#pragma once

namespace Content {

// The templates of the shop's windows beside the menu and the registration of their window classes:
// the lucky-ticket and menu roulettes with their cells, separator and flying gear, the coin and gem
// mini banks with their pack pictures, and the settings popup.
class ShopWindowsContent {
public:
    static inline const char* RoulettePath = "Ui/Screens/Roulette";
    static inline const char* MenuRoulettePath = "Ui/Screens/MenuRoulette";
    static inline const char* CoinsCellPath = "Ui/Screens/Roulette/Cells/Coins";
    static inline const char* GemsCellPath = "Ui/Screens/Roulette/Cells/Gems";
    static inline const char* FragmentsCellPath = "Ui/Screens/Roulette/Cells/Fragments";
    static inline const char* DotsSeparatorPath = "Ui/Screens/Roulette/DotsSeparator";
    static inline const char* GearsFlyingPath = "Ui/Screens/Roulette/GearsFlying";
    static inline const char* CoinsMiniBankPath = "Ui/Popups/CoinsMiniBankOffer";
    static inline const char* GemsMiniBankPath = "Ui/Popups/GemsMiniBankOffer";
    static inline const char* CoinsContentPath = "Ui/Popups/MiniBank/CoinsContent";
    static inline const char* GemsContentPath = "Ui/Popups/MiniBank/GemsContent";
    static inline const char* SettingsPopupPath = "Ui/Popups/SettingsPopup";

    // Registers the templates and the window classes of Roulette, MenuRoulette, SettingsPopup,
    // CoinsMiniBankOffer and GemsMiniBankOffer.
    static void Register();
};

}  // namespace Content
