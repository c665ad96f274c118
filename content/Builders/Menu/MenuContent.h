#pragma once

namespace Content {

// The shop menu's content: the menu screen's template (header, counters, buttons, the scroll view
// with the five tab contents, the card templates), the category card's template, and the
// registration of the menu's window class.
class MenuContent {
public:
    static inline const char* MenuPath = "Ui/Screens/Menu";
    static inline const char* WeaponCategoryCardPath = "Ui/Screens/Menu/WeaponCategoryCard";
    // The dormant root the cards' templates hang under (outside the menu's own template, whose "_"
    // names must stay unique).
    static inline const char* CardTemplatesPath = "Ui/Screens/Menu/CardTemplates";
    static inline const char* ButtonBounceAnimatorPath = "Animators/Ui/MenuButtonBounce";

    // Registers the templates and the window class; once at start-up, before the first scene.
    static void Register();
};

}  // namespace Content
