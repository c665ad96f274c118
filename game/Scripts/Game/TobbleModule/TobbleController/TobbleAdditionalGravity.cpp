/*
 * Checks each frame whether one chosen part is above the roof with nothing grabbed, and pushes it
 * down if so. Setup has to come first, as it supplies the part and registers the action that
 * SetEnabled merely resumes or pauses.
 */
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleAdditionalGravity.h"

#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/Environment/SceneBounds.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule {

using Basement::ZuvekFramework::AppEngine::Loops;

void TobbleAdditionalGravity::Setup(Parts::TobbleSkeletonPart* part) {
    gravityPart = part;
    LoopOn(Loops::UPDATE, Action(this, &TobbleAdditionalGravity::CustomUpdate), false);
    Play();
}

void TobbleAdditionalGravity::SetEnabled(bool enabled) {
    if (enabled) {
        Play();
    } else {
        Pause();
    }
}

void TobbleAdditionalGravity::CustomUpdate() {
    // Without scene bounds there is no roof line to compare with, so the frame is skipped.
    if (Environment::SceneBounds::Instance() == nullptr || tobble == nullptr || gravityPart == nullptr) {
        return;
    }
    if (gravityPart->Position().y > Environment::SceneBounds::RoofY() && tobble->GrabbedPartsCount() <= 0) {
        gravityPart->ApplyForce(engine::Vector2(0.0f, -GravityValue), engine::ForceMode2D::Force);
    }
}

}  // namespace Game::TobbleModule
