#pragma once

#include "engine/scene/Ref.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleFaceDataComponent.h"
#include "game/Scripts/Game/TobbleModule/Components/TobbleSkeletonPartDataComponent.h"

namespace Game::TobbleModule {

class Tobble;

// The character's face. Its moods, speech and idle phrases come with the face; the character calls
// the set-up, pause, resume and drop below.
class TobbleFace {
public:
    TobbleFace(Tobble* owner, Components::TobbleFaceDataComponent* face,
               Components::TobbleSkeletonPartDataComponent* head)
        : tobble(owner), faceData(face), headData(head) {}

    void Setup() { isSetup = true; }
    void PauseAnimations() { paused = true; }
    void ResumeAnimations() { paused = false; }
    void Drop() { dropped = true; }

    bool IsSetup() const { return isSetup; }
    bool IsPaused() const { return paused; }
    bool Dropped() const { return dropped; }
    Tobble* GetTobble() const { return tobble; }
    Components::TobbleFaceDataComponent* FaceData() const { return faceData.Get(); }
    Components::TobbleSkeletonPartDataComponent* HeadData() const { return headData.Get(); }

private:
    Tobble* tobble;
    engine::Ref<Components::TobbleFaceDataComponent> faceData;
    engine::Ref<Components::TobbleSkeletonPartDataComponent> headData;
    bool isSetup = false;
    bool paused = false;
    bool dropped = false;
};

}  // namespace Game::TobbleModule
