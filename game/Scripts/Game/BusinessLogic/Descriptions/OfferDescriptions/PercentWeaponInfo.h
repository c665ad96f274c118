#pragma once

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The percent a rewarded video adds to a percent weapon's progress.
struct PercentWeaponInfo {
    float PercentsReward = 0.0f;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("PercentsReward", PercentsReward);
    }
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
