/*
 * Runs a countdown from 360 as a routine and writes each value to one float property of the ring's
 * material. Awake finds the renderer, then Start picks the property and launches the routine,
 * which raises the end event. The countdown goes on and the event still comes when there is no
 * renderer.
 */
#include "game/Scripts/Game/Weapons/Misc/WeaponRadialFillController.h"

#include "engine/async/Routines.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons::Misc {

void WeaponRadialFillController::Awake() {
    if (!radialFillRendered) {
        radialFillRendered = GetGameObject().GetComponent<engine::Renderer>();
    }
}

void WeaponRadialFillController::Start() {
    // Stored once because LeftOrRight draws at random on each call; asking again during the run
    // could switch arcs.
    directionName = GetDirection();
    if (engine::Renderer* ring = radialFillRendered.Get()) {
        ring->GetMaterial()->SetFloat(directionName, 360.0f);
    }
    engine::Routines::Start(this, RadialFill());
}

std::string WeaponRadialFillController::GetDirection() const {
    switch (radialFillDirection) {
        case RadialFillDirection::Left:
            return "_Arc1";
        case RadialFillDirection::Right:
            return "_Arc2";
        case RadialFillDirection::LeftOrRight:
            return engine::Random::Value() > 0.5f ? "_Arc1" : "_Arc2";
    }
    return "_Arc2";
}

engine::Routine WeaponRadialFillController::RadialFill() {
    _value = 360.0f;
    while (true) {
        // At the default speed of 150 the ring empties in 360 / 150 = 2.4 seconds.
        _value -= radialFillSpeed * engine::Time::DeltaTime();
        if (engine::Renderer* ring = radialFillRendered.Get()) {
            ring->GetMaterial()->SetFloat(directionName, _value);
        }
        // Waiting before the test leaves the final value, 0 or below, on the material for a frame
        // before the event is raised.
        co_await engine::WaitForNextFrame{};
        if (_value <= 0.0f) {
            onRadialFillEnd.Invoke();
            co_return;
        }
    }
}

}  // namespace Game::Weapons::Misc
