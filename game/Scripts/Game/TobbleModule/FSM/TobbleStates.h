/*
 * Lists the states the character's state machine moves between, with explicit values so that
 * reordering the lines does not renumber them.
 */
#pragma once

namespace Game::TobbleModule::FSM {

// The character's behaviour states.
enum class TobbleStates {
    Initial = 0,
    Dead = 1,
    InAir = 2,
    JustGrounded = 3,
    Idle = 4,
    CapturedByFinger = 5,
    Stretched = 6,
    StretchReleased = 7,
    InterruptableTimeline = 8,
    ForcedTimeline = 9,
    ForcedLay = 10,
    Sleep = 11,
    Swim = 12,
    WeaponCatch = 13,
    KickExplosive = 14,
};

}  // namespace Game::TobbleModule::FSM
