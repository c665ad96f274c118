#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/debug/DebugOption.h"

namespace Game::Cheats {

// The game's options of the debug-options console: currencies, weapon progress and spins to read and
// set, and actions that unlock weapons, advance rewards, register a test notification and open the
// mediation debugger. Writes go through the models' and services' own operations, so their limits
// hold and every change is published and saved as usual. They use the game's services without
// checks: the start-up must have completed.
class CheatOptions : public engine::IDebugOptionContainer {
public:
    static constexpr const char* CommonCheatsCategory = "Common Cheats";
    static constexpr const char* ServiceCallsCategory = "Service calls";
    static constexpr const char* BuildTypeOption = "BuildType";
    static constexpr const char* TestNotificationId = "Test";
    static constexpr const char* TestNotificationMessage = "THIS IS TEST NOTIFICATION!";

    std::vector<engine::DebugOption> Options() override;

    static int Coins();
    static void SetCoins(int value);
    static int Gems();
    static void SetGems(int value);
    static int WeaponPercents();
    static void SetWeaponPercents(int value);
    static int Spins();
    static void SetSpins(int value);
    static std::string BuildType();
    static void UnlockAllWeapons();
    static void NextDailyReward();
    static void NextFreeTicketReward();
    static void CheckForSubscriptionReward();
    static void RegisterTestNotification();
    static void OpenApplovinDebugger();
};

}  // namespace Game::Cheats
