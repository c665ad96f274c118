#pragma once

#include "engine/math/Vector3.h"
#include "game/Scripts/Game/Weapons/MinMaxValue.h"

namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions {

// How far from an arena surface (floor, wall, roof) the weapons' box damagers place their marks,
// and how those marks are turned. The surface lines are the scene bounds', read at each call.
class BoxDamageReceiverConfig {
public:
    virtual ~BoxDamageReceiverConfig() = default;

    float GetRotationAngle() const { return rotationAngle; }
    virtual Weapons::MinMaxValue GetMarkDeltaLimits(const engine::Vector3& position) const = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("offset", offset);
        reader.Field("rotationAngle", rotationAngle);
    }

protected:
    float offset = 0.0f;
    float rotationAngle = 0.0f;
};

}  // namespace Game::BusinessLogic::Descriptions::EnvironmentDescriptions
