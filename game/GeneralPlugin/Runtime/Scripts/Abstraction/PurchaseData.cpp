#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/PurchaseData.h"

#include <utility>

namespace Modules::General::Abstraction {

// Each string is taken by value and moved into its field, so a caller that passes a temporary pays
// for no copy. The trailing underscores keep parameters and fields apart.
PurchaseData::PurchaseData(std::string productName_, std::string currencyCode_, std::string price_,
                           std::string transactionId_, std::string receipt_, std::string payload_)
    : productName(std::move(productName_)),
      currencyCode(std::move(currencyCode_)),
      price(std::move(price_)),
      transactionId(std::move(transactionId_)),
      receipt(std::move(receipt_)),
      payload(std::move(payload_)) {}

}  // namespace Modules::General::Abstraction
