#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/LoopBehaviour.h"

namespace Basement::ZuvekFramework::AppEngine {

// A loop behaviour for owners that prefer composition: the owner makes one and joins its own methods
// to loops through it.
class LoopTransit : public LoopBehaviour {
public:
    LoopTransit() = default;
};

}  // namespace Basement::ZuvekFramework::AppEngine
