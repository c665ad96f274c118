#pragma once

#include "engine/scene/Behaviour.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsEnum.h"

namespace Game::TobbleModule::TobbleEffect {

// One part's visual of a body effect, instantiated under the part's object by the effect.
class TobbleBodyEffectMark : public engine::Behaviour {
public:
    TobbleBodyPartsEnum bodyPart = TobbleBodyPartsEnum::Body;

    TobbleBodyPartsEnum BodyPart() const { return bodyPart; }

    virtual void PlayEffect() = 0;
    virtual void DeInit() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace Game::TobbleModule::TobbleEffect
