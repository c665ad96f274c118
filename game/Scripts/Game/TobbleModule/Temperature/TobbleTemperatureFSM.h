#pragma once

#include <memory>
#include <optional>

#include "engine/math/Vector2.h"
#include "game/Scripts/Game/TobbleModule/Temperature/TobbleTemperatureStates.h"
#include "game/Scripts/Utils/Common/FSM/FsmNode.h"
#include "game/Scripts/Utils/Common/FSM/SelfCheckFsm.h"

namespace Game::TobbleModule::Temperature {

class TobbleTemperatureHandler;

// A state of the body temperature: every state leaves for the state the temperature calls for, relaxes
// the temperature and tints the parts.
class TobbleTemperatureState
    : public Tarrowen::GameUtils::FSM::FsmNode<TobbleTemperatureStates, TobbleTemperatureHandler*> {
public:
    explicit TobbleTemperatureState(TobbleTemperatureHandler* owner) { target = owner; }

    std::optional<TobbleTemperatureStates> CheckTransition() override;
    void UpdateState(float dt) override;
};

class TobbleTemperatureStateNeutral final : public TobbleTemperatureState {
public:
    using TobbleTemperatureState::TobbleTemperatureState;
};

class TobbleTemperatureStateFire final : public TobbleTemperatureState {
public:
    using TobbleTemperatureState::TobbleTemperatureState;
    void OnEnter(TobbleTemperatureStates from) override;
    void OnExit(TobbleTemperatureStates to) override;
};

class TobbleTemperatureStateFume final : public TobbleTemperatureState {
public:
    using TobbleTemperatureState::TobbleTemperatureState;
    void OnEnter(TobbleTemperatureStates from) override;
};

// Shivers: the body jolts back and forth every ShakeInterval and takes a new random direction every
// ShakeRandomizeInterval; its timers keep their values from one visit to the next.
class TobbleTemperatureStateCold final : public TobbleTemperatureState {
public:
    using TobbleTemperatureState::TobbleTemperatureState;
    void OnEnter(TobbleTemperatureStates from) override;
    void OnExit(TobbleTemperatureStates to) override;
    void UpdateState(float dt) override;

private:
    float shakingRandomizeTime = 0.0f;
    float shakingTime = 0.0f;
    engine::Vector2 curColdShakeVector{0.0f, 0.0f};
};

class TobbleTemperatureStateFreeze final : public TobbleTemperatureState {
public:
    using TobbleTemperatureState::TobbleTemperatureState;
    void OnEnter(TobbleTemperatureStates from) override;
    void OnExit(TobbleTemperatureStates to) override;
};

class TobbleTemperatureFSM final
    : public Tarrowen::GameUtils::FSM::SelfCheckFsm<TobbleTemperatureStates, TobbleTemperatureState> {
public:
    explicit TobbleTemperatureFSM(TobbleTemperatureHandler* owner);
    bool Equals(TobbleTemperatureStates a, TobbleTemperatureStates b) const override { return a == b; }
};

}  // namespace Game::TobbleModule::Temperature
