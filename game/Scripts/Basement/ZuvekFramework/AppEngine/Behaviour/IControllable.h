#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Behaviour/IPlayable.h"

namespace Basement::ZuvekFramework::AppEngine {

// A playable thing with an initialise/uninitialise pair, independent of playing.
class IControllable : public virtual IPlayable {
public:
    virtual bool initialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
};

}  // namespace Basement::ZuvekFramework::AppEngine
