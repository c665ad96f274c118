#pragma once

#include "game/Scripts/Ui/Screens/Menu/Cards/WeaponCardSoftCoin.h"

namespace Ui::Screens::Menu::Cards {

// A weapon bought with gems: the coin card with gems, the gems effect and the gems mini bank.
class WeaponCardHardCoin final : public WeaponCardSoftCoin {
public:
    static constexpr const char* EffectTemplate = "PurchaseGemsEffect";

    WeaponCardHardCoin(engine::GameObject* templateObject, engine::RectTransform* parent,
                       UiManager::WindowType type)
        : WeaponCardSoftCoin(templateObject, parent, type, true) {}
};

}  // namespace Ui::Screens::Menu::Cards
