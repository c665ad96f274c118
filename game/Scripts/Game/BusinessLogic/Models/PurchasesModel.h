#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Base/ModelBase.h"
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesCategories.h"

namespace Game::BusinessLogic::Models {

// The bookkeeping of purchases ("Player"/"Purchases"): first coin and gem purchases, and the
// non-consumable products bought, in the order they were bought, and the store transactions whose
// rewards were granted (the latest MaxGrantedTransactions; written only when there is one).
class PurchasesModel final : public Base::ModelBase<PurchasesCategories> {
public:
    static constexpr const char* SoftBoughtKey = "SoftBought";
    static constexpr const char* HardBoughtKey = "HardBought";
    static constexpr const char* NonConsumableBoughtKey = "NonConsumableBought";
    static constexpr const char* GrantedTransactionIdsKey = "GrantedTransactionIds";
    static constexpr std::size_t MaxGrantedTransactions = 200;

    explicit PurchasesModel(
        const Utils::NodeData& node = Utils::NodeData(),
        std::shared_ptr<PurchasesCategories> holder = std::make_shared<PurchasesCategories>());

    bool IsSoftBought() const { return isSoftBought; }
    void IsSoftBought(bool value) { isSoftBought = value; }
    bool IsHardBought() const { return isHardBought; }
    void IsHardBought(bool value) { isHardBought = value; }

    void SoftBoughtFirstTime();
    void HardBoughtFirstTime();
    bool IsNonConsumableBought(const std::string& purchaseId) const;
    void SetNonConsumableBought(const std::string& purchaseId);
    bool IsTransactionGranted(const std::string& transactionId) const;
    void SetTransactionGranted(const std::string& transactionId);
    engine::Json Serialize() override;
    bool Write(Utils::PlayerJsonWriter& writer) override;

private:
    bool isSoftBought = false;
    bool isHardBought = false;
    std::vector<std::string> nonConsumableBoughtIds;
    std::vector<std::string> grantedTransactionIds;
};

}  // namespace Game::BusinessLogic::Models
