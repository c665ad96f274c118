#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Modules::General {

// The reader of the player's older save format. This platform keeps no such save, so every
// answer is empty: the start-up imports nothing.
class SavesGetter {
public:
    static int GetSubscriptionStatus() { return 0; }
    static int GetKnockOutsCount() { return 0; }
    static std::optional<std::string> GetCoinsCount() { return std::nullopt; }
    static std::optional<std::string> GetGemsCount() { return std::nullopt; }
    static std::optional<std::vector<std::string>> GetUnlockedProducts() { return std::nullopt; }
    // Weapon id -> parts count.
    static std::map<std::string, int> GetWeaponPartsData() { return {}; }
};

}  // namespace Modules::General
