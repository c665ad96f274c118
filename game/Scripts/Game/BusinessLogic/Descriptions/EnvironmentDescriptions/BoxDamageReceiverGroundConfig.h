#pragma once

#include "game/Scripts/Game/BusinessLogic/Descriptions/EnvironmentDescriptions/BoxDamageReceiverConfig.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

// Marks on the floor: from the surface line (plus offset) down to depth below it.
class BoxDamageReceiverGroundConfig : public BoxDamageReceiverConfig {
public:
    Weapons::MinMaxValue GetMarkDeltaLimits(const engine::Vector3& position) const override;

    template <class Reader>
    void ReadFields(Reader& reader) {
        BoxDamageReceiverConfig::ReadFields(reader);
        reader.Field("depth", depth);
    }

private:
    float depth = 0.0f;
};

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
