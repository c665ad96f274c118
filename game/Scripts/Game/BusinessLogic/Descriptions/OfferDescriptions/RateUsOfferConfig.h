/*
 * Adds one store link for Android and one for Apple to the common offer settings; choosing between
 * them is left to the caller.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Descriptions/OfferDescriptions/OfferConfigBase.h"

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The rate-us offer's store links.
class RateUsOfferConfig final : public OfferConfigBase {
public:
    const std::string& AndroidRateUsLink() const { return androidRateUsLink; }
    const std::string& AppleRateUsLink() const { return appleRateUsLink; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        OfferConfigBase::ReadFields(reader);
        // These keys begin with a lower-case letter, unlike those of the base class, and must stay
        // spelled as in the stored data.
        reader.Field("androidRateUsLink", androidRateUsLink);
        reader.Field("appleRateUsLink", appleRateUsLink);
    }

private:
    std::string androidRateUsLink;
    std::string appleRateUsLink;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
