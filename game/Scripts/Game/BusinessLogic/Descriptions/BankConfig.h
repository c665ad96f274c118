#pragma once

#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/BankDescriptions/BankItemData.h"

namespace Game::BusinessLogic::Descriptions {

// The bank's packs: the coin packs and the gem packs, each in display order (the menu's bank tabs
// and the mini banks read them).
class BankConfig {
public:
    std::vector<BankDescriptions::BankItemData> bankSoftCurrencyData;
    std::vector<BankDescriptions::BankItemData> bankHardCurrencyData;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("bankSoftCurrencyData", bankSoftCurrencyData);
        reader.Field("bankHardCurrencyData", bankHardCurrencyData);
    }
};

}  // namespace Game::BusinessLogic::Descriptions
