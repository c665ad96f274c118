#pragma once

#include <memory>

#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleEffect {

// The character a component of the character template belongs to: bound when the component wakes
// (the character service's current character by then, unless bound before), answered only while
// that character lives, so that a component outliving it never reaches a freed one.
class TobbleBinding {
public:
    void Bind(Tobble* value) {
        tobble = value;
        alive = value != nullptr ? value->AliveToken() : std::weak_ptr<bool>();
    }
    // The service's current character, unless bound already.
    void BindCurrent();
    Tobble* Get() const {
        const auto live = alive.lock();
        return live && *live ? tobble : nullptr;
    }
    bool IsBound() const { return tobble != nullptr; }

    // Subscribes the handler to the character's reset event, once; UnsubscribeReset leaves the event
    // while that character lives (a gone character has no event left to leave).
    void SubscribeReset(engine::Event<bool>::Handler handler) {
        Tobble* character = Get();
        if (character != nullptr && !resetHandler) {
            resetHandler = character->WasResetEvent.Add(std::move(handler));
        }
    }
    void UnsubscribeReset() {
        if (!resetHandler) {
            return;
        }
        if (Tobble* character = Get()) {
            character->WasResetEvent.Remove(resetHandler);
        }
        resetHandler = nullptr;
    }

private:
    Tobble* tobble = nullptr;
    std::weak_ptr<bool> alive;
    engine::Event<bool>::Handler resetHandler;
};

}  // namespace Game::TobbleModule::TobbleEffect
