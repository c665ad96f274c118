/*
 * Adds a store product id to the common offer settings, read from the record after them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The special offer's product.
class SpecialOfferConfig final : public OfferConfigBase {
public:
    // Refers to the string held by this configuration, so a caller that outlives it needs a copy.
    const std::string& PurchaseId() const { return purchaseId; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        reader.Field("purchaseId", purchaseId);
    }

private:
    std::string purchaseId;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
