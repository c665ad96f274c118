#pragma once

#include <memory>

#include "engine/anim/timeline/TimelineAsset.h"
#include "game/Scripts/Game/TobbleModule/Face/TobbleFaceState.h"

namespace Game::TobbleModule {

// Speaking: plays its timeline once and falls silent when the face director stops.
class TobbleFaceStateSpeaking : public TobbleFaceState {
public:
    TobbleFaceStateSpeaking(TobbleFace& owner, std::shared_ptr<engine::TimelineAsset> speech)
        : TobbleFaceState(owner), timeline(std::move(speech)) {}
    void Start() override;
    void CustomUpdate(float deltaTime) override;

private:
    std::shared_ptr<engine::TimelineAsset> timeline;
};

}  // namespace Game::TobbleModule
