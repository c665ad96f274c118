#pragma once

#include "engine/scene/ComponentT.h"

namespace Game::TobbleModule::Components {

// Added to the character's root by the alien weapon: while false, face-huggers explode on the head
// instead of clinging.
class TobbleAliensCanClingStatus : public engine::ComponentT<TobbleAliensCanClingStatus> {
public:
    bool isFaceHuggerCanClingOnTobble = false;
};

}  // namespace Game::TobbleModule::Components
