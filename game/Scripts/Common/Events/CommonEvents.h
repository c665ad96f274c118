#pragma once

#include <string>

namespace Common::Events {

// Global-bus categories of the application, the shop and rewards, the trash bin and the
// character's parts. Each name is a unique GEvent category made at start-up;
// compare categories with these fields, never with literals.
class CommonEvents {
public:
    static const std::string gameStart;
    static const std::string gameExit;
    static const std::string gamePause;
    static const std::string gameFocus;
    static const std::string uiActivation;
    static const std::string weaponTimelineSignal;
    static const std::string openBank;
    static const std::string partDamaged;
    static const std::string partKilled;
    static const std::string partKilledWithDetaching;
    static const std::string partMarkApplied;
    static const std::string partTearingOffMarkApplied;
    static const std::string trashBinCleaned;
    static const std::string trashBinApplied;
    static const std::string applyTrashBin;
    static const std::string noAdsBought;
    static const std::string subscriptionBought;
    static const std::string softCurrencyBought;
    static const std::string hardCurrencyBought;
    static const std::string onFreeRouletteTicketTaken;
    static const std::string onDailyGiftTaken;
};

}  // namespace Common::Events
