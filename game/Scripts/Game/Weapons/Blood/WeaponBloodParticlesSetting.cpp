/*
 * Passes weapon hits on to the blood particles owned by the current character. Both overloads
 * fetch that emitter through the same helper and differ only in giving it a skeleton part or a
 * point.
 */
#include "game/Scripts/Game/Weapons/Blood/WeaponBloodParticlesSetting.h"

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/BusinessLogic/Descriptions/WeaponDescriptions/WeaponEffectsConfig.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/IDamageCharacterService.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/TobbleBloodParticles.h"

namespace Game::Weapons::Blood {

namespace {

// The current character's blood particles, or nullptr.
TobbleModule::TobbleBloodParticles* Particles() {
    // Looked up on each hit and not cached, so a change of character takes effect with the next
    // hit. A missing service, character or emitter each end in nullptr.
    auto characters = Modules::General::Services::GetService<TobbleModule::IDamageCharacterService>();
    TobbleModule::Tobble* tobble = characters != nullptr ? characters->CurrentTobble() : nullptr;
    return tobble != nullptr ? tobble->BloodParticles() : nullptr;
}

}  // namespace

void WeaponBloodParticlesSetting::EmitBlood(TobbleModule::Parts::TobbleSkeletonPart& part) {
    if (auto* particles = Particles()) {
        // Without an effects config the emitter is still called, with blood type None.
        particles->EmitBlood(
            effectsConfig != nullptr ? effectsConfig->BloodType : TobbleModule::TobbleBloodType::None, &part);
    }
}

void WeaponBloodParticlesSetting::EmitBlood(const engine::Vector2& position) {
    if (auto* particles = Particles()) {
        particles->EmitBlood(
            effectsConfig != nullptr ? effectsConfig->BloodType : TobbleModule::TobbleBloodType::None,
            position);
    }
}

}  // namespace Game::Weapons::Blood
