/*
 * Keeps a toxicity level that AddToxicity raises and CustomUpdate lowers and paints. While it is
 * switched on, it claims the parts' colour from the temperature handler through a shared flag.
 * Passing the vomit level starts a chain in which Vomit starts VomitCycle, which waits and calls
 * OnVomitEnd, which vomits again or ends the block. During that block, decay, painting and further
 * additions are suspended.
 */
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleToxicityHandler.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/async/Routines.h"
#include "game/Scripts/Common/UpdaterSystem/Updater.h"
#include "game/Scripts/Game/TobbleModule/FSM/TobbleFsm.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureHandler.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleDamageController.h"

namespace Game::TobbleModule::Temperature {

using ::Common::UpdaterSystem::Updater;

bool TobbleToxicityHandler::KnockedOut() const {
    Tobble* character = tobble.Get();
    return character == nullptr || character->DamageController() == nullptr ||
           character->DamageController()->IsKnockedDown();
}

void TobbleToxicityHandler::Paint() {
    Tobble* character = tobble.Get();
    if (character == nullptr || character->Skeleton() == nullptr) {
        return;
    }
    // maxToxicityLevel may be set above 1, but the tint stops at the full colour.
    const float k = std::clamp(currentToxicity, 0.0f, 1.0f);
    const engine::Color tint(1.0f + (color.r - 1.0f) * k, 1.0f + (color.g - 1.0f) * k,
                             1.0f + (color.b - 1.0f) * k, 1.0f + (color.a - 1.0f) * k);
    for (Parts::TobbleSkeletonPart* part : character->Skeleton()->Parts()) {
        part->SetRendererColor(tint);
    }
}

void TobbleToxicityHandler::SwitchToxicity(bool on) {
    updateColor = on;
    if (TobbleTemperatureHandler* handler = temperatureHandler.Get()) {
        // Makes the temperature handler's Paint return early, so the two handlers do not overwrite
        // each other's tint.
        handler->IsToxicytyWorking = on;
    }
}

void TobbleToxicityHandler::SwitchOffTest() {
    // IsTouchActivated keeps a low level alive. Otherwise the remainder snaps to 0, and the last
    // Paint turns the parts white, since CustomUpdate no longer paints once updateColor is off.
    if (!IsTouchActivated && currentToxicity < minimalUntoxicLevel) {
        currentToxicity = 0.0f;
        SwitchToxicity(false);
        Paint();
    }
}

void TobbleToxicityHandler::CustomUpdate(float deltaTime) {
    if (!updateColor || blockedByVomit || KnockedOut()) {
        return;
    }
    Paint();
    currentToxicity = std::max(0.0f, currentToxicity - toxicityNormalization * deltaTime);
    SwitchOffTest();
}

void TobbleToxicityHandler::AddToxicity(float delta) {
    if (delta == 0.0f || KnockedOut() || blockedByVomit) {
        return;
    }
    Tobble* character = tobble.Get();
    if (character == nullptr) {
        return;
    }
    if (auto* fsm = character->TobbleFsm();
        fsm != nullptr && fsm->SelectedNode() == FSM::TobbleStates::Sleep) {
        fsm->TransitToNode(FSM::TobbleStates::InAir, false);
    }
    SwitchToxicity(true);
    const float v = currentToxicity;
    // A level triggers when this addition passes it from at or below to strictly above. By default
    // 0.6 + 0.2 cries, while 0.6 + 0.3 passes both levels and vomits without the cry event,
    // because vomiting is tested first.
    if (v <= vomitLevel && vomitLevel < v + delta) {
        blockedByVomit = true;
        currentVomitCycles = 0;
        Vomit();
    } else if (v <= cryLevel && cryLevel < v + delta) {
        cryEvent.Invoke();
    }
    currentToxicity = std::clamp(v + delta, 0.0f, maxToxicityLevel);
    // A small dose does not last unless IsTouchActivated is set: by default, adding 0.05 to 0 ends
    // at 0 again.
    SwitchOffTest();
}

void TobbleToxicityHandler::Vomit() {
    vomitEvent.Invoke();
    const auto timeline = vomitTimeline.Get();
    if (!timeline) {
        return;
    }
    if (Tobble* character = tobble.Get()) {
        character->PlayTimeline(timeline, true, false);
    }
    if (IsActiveAndEnabled()) {
        engine::Routines::Start(this, VomitCycle(static_cast<float>(timeline->Duration())));
    }
}

engine::Routine TobbleToxicityHandler::VomitCycle(float duration) {
    co_await engine::WaitForSeconds(duration);
    OnVomitEnd();
}

void TobbleToxicityHandler::OnVomitEnd() {
    // The first vomit comes from AddToxicity with the counter at 0. With vomitCycles at 2, the
    // counter goes to 1 and 2 with one more vomit each, and the third end falls through.
    if (currentVomitCycles < vomitCycles) {
        ++currentVomitCycles;
        Vomit();
        return;
    }
    blockedByVomit = false;
    currentToxicity = toxicityAfterVomit;
}

void TobbleToxicityHandler::OnTobbleReset() {
    // Stopped first, so that a waiting VomitCycle cannot call OnVomitEnd after the reset and raise
    // the level again.
    engine::Routines::StopAll(this);
    blockedByVomit = false;
    currentVomitCycles = vomitCycles;
    stopTimelines.Invoke();
    currentToxicity = 0.0f;
    // With the level at 0 this normally hands the tint back to the temperature handler;
    // IsTouchActivated prevents that.
    SwitchOffTest();
}

void TobbleToxicityHandler::OnReset(bool) {
    OnTobbleReset();
}

void TobbleToxicityHandler::Start() {
    tobble.BindCurrent();
    updateColor = false;
    blockedByVomit = false;
    tobble.SubscribeReset(engine::Event<bool>::Handler(this, &TobbleToxicityHandler::OnReset));
}

void TobbleToxicityHandler::OnEnable() {
    Updater::Instance().Register(this);
    // OnDisable drops the subscription, so enabling the component again has to renew it.
    tobble.SubscribeReset(engine::Event<bool>::Handler(this, &TobbleToxicityHandler::OnReset));
}

void TobbleToxicityHandler::OnDisable() {
    Updater::Instance().Unregister(this);
    tobble.UnsubscribeReset();
}

}  // namespace Game::TobbleModule::Temperature
