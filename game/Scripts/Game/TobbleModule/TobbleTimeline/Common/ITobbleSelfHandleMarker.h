#pragma once

namespace Game::TobbleModule {
class Tobble;
}

namespace Qel::Game::TobbleTimeline {

// A character-timeline marker that acts on the character it reaches.
class ITobbleSelfHandleMarker {
public:
    virtual ~ITobbleSelfHandleMarker() = default;
    virtual void Activate(::Game::TobbleModule::Tobble& tobble) = 0;
};

}  // namespace Qel::Game::TobbleTimeline
