#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Modules::General {

// The reader of the player's older save format. This platform keeps no such save, so every
// answer is empty and the start-up's restore imports nothing; a platform (or a test) that has one
// hands it in with SetSave.
class SavesGetter {
public:
    struct OldSave {
        int subscriptionStatus = 0;
        int knockOutsCount = 0;
        std::optional<std::string> coins;
        std::optional<std::string> gems;
        std::optional<std::vector<std::string>> unlockedProducts;
        // Weapon key -> parts count.
        std::map<std::string, int> weaponParts;
    };

    static int GetSubscriptionStatus() { return Save().subscriptionStatus; }
    static int GetKnockOutsCount() { return Save().knockOutsCount; }
    static std::optional<std::string> GetCoinsCount() { return Save().coins; }
    static std::optional<std::string> GetGemsCount() { return Save().gems; }
    static std::optional<std::vector<std::string>> GetUnlockedProducts() { return Save().unlockedProducts; }
    static std::map<std::string, int> GetWeaponPartsData() { return Save().weaponParts; }

    static void SetSave(OldSave save) { Save() = std::move(save); }

private:
    static OldSave& Save() {
        static OldSave save;
        return save;
    }
};

}  // namespace Modules::General
