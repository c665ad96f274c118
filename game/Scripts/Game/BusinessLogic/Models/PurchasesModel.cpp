/*
 * Keeps the player's purchase record in memory and turns it back into JSON. The constructor reads
 * four values from the saved node; the methods that change the record then edit a field and pass
 * purchasesMessage to Call, but only if the record really changed. Serialize builds a Json tree
 * and Write feeds a writer with the same members, so a new field belongs in both and in the
 * constructor.
 */
#include "game/Scripts/Game/BusinessLogic/Models/PurchasesModel.h"

#include <algorithm>

#include "game/Scripts/Game/BusinessLogic/Base/PlainData.h"

namespace Game::BusinessLogic::Models {

PurchasesModel::PurchasesModel(const Utils::NodeData& node, std::shared_ptr<PurchasesCategories> holder)
    : ModelBase(node, std::move(holder)),
      isSoftBought(Read<bool>(SoftBoughtKey)),
      isHardBought(Read<bool>(HardBoughtKey)),
      nonConsumableBoughtIds(Base::ModelReads::ReadTexts(nodeData, nodePath, NonConsumableBoughtKey, false)),
      grantedTransactionIds(
          Base::ModelReads::ReadTexts(nodeData, nodePath, GrantedTransactionIdsKey, false)) {}

// A second call finds the flag set and does nothing, so repeated purchases cause no further
// message.
void PurchasesModel::SoftBoughtFirstTime() {
    if (!isSoftBought) {
        isSoftBought = true;
        Call(categories->purchasesMessage);
    }
}

void PurchasesModel::HardBoughtFirstTime() {
    if (!isHardBought) {
        isHardBought = true;
        Call(categories->purchasesMessage);
    }
}

bool PurchasesModel::IsNonConsumableBought(const std::string& purchaseId) const {
    return std::find(nonConsumableBoughtIds.begin(), nonConsumableBoughtIds.end(), purchaseId) !=
           nonConsumableBoughtIds.end();
}

void PurchasesModel::SetNonConsumableBought(const std::string& purchaseId) {
    if (!IsNonConsumableBought(purchaseId)) {
        nonConsumableBoughtIds.push_back(purchaseId);
        Call(categories->purchasesMessage);
    }
}

bool PurchasesModel::IsTransactionGranted(const std::string& transactionId) const {
    return std::find(grantedTransactionIds.begin(), grantedTransactionIds.end(), transactionId) !=
           grantedTransactionIds.end();
}

void PurchasesModel::SetTransactionGranted(const std::string& transactionId) {
    if (IsTransactionGranted(transactionId)) {
        return;
    }
    grantedTransactionIds.push_back(transactionId);
    // New ids go to the back, so the front is the oldest. With 200 ids stored, the next push makes
    // 201 and the erase brings the list back to 200; IsTransactionGranted then answers false for
    // the dropped id.
    if (grantedTransactionIds.size() > MaxGrantedTransactions) {
        grantedTransactionIds.erase(grantedTransactionIds.begin());
    }
    Call(categories->purchasesMessage);
}

engine::Json PurchasesModel::Serialize() {
    engine::Json result = engine::Json::object();
    result[SoftBoughtKey] = isSoftBought;
    result[HardBoughtKey] = isHardBought;
    result[NonConsumableBoughtKey] = Base::PlainData::Texts(nonConsumableBoughtIds);
    if (!grantedTransactionIds.empty()) {
        result[GrantedTransactionIdsKey] = Base::PlainData::Texts(grantedTransactionIds);
    }
    return result;
}

bool PurchasesModel::Write(Utils::PlayerJsonWriter& writer) {
    writer.BeginObject();
    writer.Member(SoftBoughtKey, isSoftBought);
    writer.Member(HardBoughtKey, isHardBought);
    writer.Member(NonConsumableBoughtKey, nonConsumableBoughtIds);
    // The same test as in Serialize, so both forms leave the key out together.
    if (!grantedTransactionIds.empty()) {
        writer.Member(GrantedTransactionIdsKey, grantedTransactionIds);
    }
    writer.EndObject();
    return true;
}

}  // namespace Game::BusinessLogic::Models
