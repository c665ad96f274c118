#pragma once

#include <string>

namespace Ui::Screens::Main {

// What the HUD sets on the menu screen before showing it: the tab to start on, by the tab type's
// full name. The menu screen implements it.
class IMenuStartingTab {
public:
    static constexpr const char* WeaponCategoriesTab = "Ui.Screens.Menu.Tabs.WeaponCategoriesTab";

    virtual ~IMenuStartingTab() = default;
    virtual void SetStartingTab(const std::string& tabType) = 0;
};

}  // namespace Ui::Screens::Main
