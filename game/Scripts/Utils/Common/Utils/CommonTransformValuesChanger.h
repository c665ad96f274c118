#pragma once

#include "engine/scene/ComponentT.h"

namespace Qel::Game::Weapons::Common {

// Sets chosen coordinates of its object's world position and its z angle, when enabled (with
// changeOnEnable) or when an editor-bound event calls ChangeTransformValues.
class CommonTransformValuesChanger : public engine::ComponentT<CommonTransformValuesChanger> {
public:
    bool setXPos = false;
    float XPosition = 0.0f;
    bool setYPos = false;
    float YPosition = 0.0f;
    bool setZRot = false;
    float ZRotation = 0.0f;
    bool changeOnEnable = false;

    void ChangeTransformValues();

    void OnEnable() override;
};

}  // namespace Qel::Game::Weapons::Common
