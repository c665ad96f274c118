/*
 * Computes the effective physics values of a body part by folding its own settings into those of
 * its base, which may have a base of its own.
 */
#include "game/Scripts/Game/TobbleModule/Configs/CharacterBodyPartPhysicsConfig.h"

namespace Game::TobbleModule::Configs {

ConfigData ConfigData::Mult(const ConfigData& scale) const {
    ConfigData result = *this;
    result.Damping *= scale.Damping;
    result.Frequency *= scale.Frequency;
    result.Acceleration *= scale.Acceleration;
    result.Density *= scale.Density;
    // Scaled per axis: (2, 3) by (0.5, 2) gives (1, 6).
    result.ReturnForce =
        engine::Vector2(ReturnForce.x * scale.ReturnForce.x, ReturnForce.y * scale.ReturnForce.y);
    result.ReturnTorque *= scale.ReturnTorque;
    result.NormalSpring = NormalSpring.Mult(scale.NormalSpring);
    return result;
}

ConfigData ConfigData::Add(const ConfigData& addition) const {
    ConfigData result = *this;
    result.Damping += addition.Damping;
    result.Frequency += addition.Frequency;
    result.Acceleration += addition.Acceleration;
    result.Density += addition.Density;
    result.ReturnForce = ReturnForce + addition.ReturnForce;
    result.ReturnTorque += addition.ReturnTorque;
    result.NormalSpring = NormalSpring.Add(addition.NormalSpring);
    return result;
}

// Resolves the base first, recursively, so the chain of bases must end. Under Mult a Config value
// of 1 keeps the base's value, under Add a 0 does: base Density 40 with Config 0.5 gives 20 or
// 40.5. RelaxedSpring comes from the base in both cases.
ConfigData CharacterBodyPartPhysicsConfig::GetConfigData() const {
    if (BaseConfig == nullptr) {
        return Config;
    }
    switch (Override) {
        case OverrideOptions::Mult:
            return BaseConfig->GetConfigData().Mult(Config);
        case OverrideOptions::Add:
            return BaseConfig->GetConfigData().Add(Config);
        case OverrideOptions::Replace:
        default:
            return Config;
    }
}

}  // namespace Game::TobbleModule::Configs
