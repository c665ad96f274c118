/*
 * Ties the card's button to a log line from Create to Drop, and passes everything else to
 * AnimatedCard.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/BankFreeHardCurrencyCard.h"

#include "engine/base/Log.h"

namespace Ui::Screens::Menu::Cards {

void BankFreeHardCurrencyCard::Create() {
    AnimatedCard::Create();
    buttonGetCurrency = Listen(ButtonGetCurrencyKey, &BankFreeHardCurrencyCard::OnGetCurrencyClicked);
}

// The handler must be the same member that Create wired, as the listener is removed by object and
// handler.
void BankFreeHardCurrencyCard::Drop() {
    if (freeDropped) {
        return;
    }
    freeDropped = true;
    Unlisten(buttonGetCurrency, &BankFreeHardCurrencyCard::OnGetCurrencyClicked);
    AnimatedCard::Drop();
}

void BankFreeHardCurrencyCard::OnGetCurrencyClicked() {
    engine::Log::Info(ClickedLine);
}

}  // namespace Ui::Screens::Menu::Cards
