#pragma once

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/_Base/DroppableItemBase.h"

namespace Game::TobbleModule::TobbleEffect {

// The base of the character's body effects (shown on the parts, paused, stopped, reset).
class TobbleBodyEffect : public Basement::ZuvekFramework::AppEngine::DroppableItemBase {
public:
    virtual void Show() { isShowing = true; }
    bool IsShowing() const { return isShowing; }

protected:
    bool isShowing = false;
};

}  // namespace Game::TobbleModule::TobbleEffect
