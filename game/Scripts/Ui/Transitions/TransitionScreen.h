#pragma once

#include <string>

#include "game/Scripts/Ui/UiManager/EffectGuiBehaviour.h"

namespace Ui::Transitions {

// A full-screen window that plays once over a change of screen or popup. The managers build it
// (GetTransitionScreen), let the caller configure it, then call Create and Transit.
class TransitionScreen : public UiManager::EffectGuiBehaviour {
public:
    // (Re)starts the transition's routine from the beginning.
    virtual void Transit() = 0;

protected:
    using EffectGuiBehaviour::EffectGuiBehaviour;
};

}  // namespace Ui::Transitions
