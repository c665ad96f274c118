#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardBase.h"

namespace Ui::Screens::Menu::Cards {

// A weapon everyone has: the whole template is shown and the card button chooses.
class WeaponCardFree final : public WeaponCardBase {
public:
    WeaponCardFree(engine::GameObject* templateObject, engine::RectTransform* parent,
                   UiManager::WindowType type)
        : WeaponCardBase(templateObject, parent, type) {}
};

}  // namespace Ui::Screens::Menu::Cards
