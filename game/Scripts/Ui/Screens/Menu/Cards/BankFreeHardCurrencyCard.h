#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/AnimatedCard.h"

namespace Ui::Screens::Menu::Cards {

// A free-gems card of the bank: its button only writes "FREE GEMS CLICKED" to the log. The coin tab
// names its template but builds no card of it.
class BankFreeHardCurrencyCard final : public AnimatedCard {
public:
    static constexpr const char* ButtonGetCurrencyKey = "_ButtonGetCurrency";
    static constexpr const char* ClickedLine = "FREE GEMS CLICKED";

    BankFreeHardCurrencyCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                             UiManager::WindowType type)
        : AnimatedCard(templateObject, parent, type) {}

    void Create() override;
    void Drop() override;

private:
    void OnGetCurrencyClicked();

    engine::Ref<engine::Button> buttonGetCurrency;
    bool freeDropped = false;
};

}  // namespace Ui::Screens::Menu::Cards
