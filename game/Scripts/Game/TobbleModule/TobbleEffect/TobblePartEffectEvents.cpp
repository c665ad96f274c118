/*
 * Resolves which body part an effect entry stands for and turns calls on it into events, with
 * virtual methods that derived effects extend.
 */
#include "game/Scripts/Game/TobbleModule/TobbleEffect/TobblePartEffectEvents.h"

#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeleton.h"
#include "game/Scripts/Game/TobbleModule/TobbleController/Tobble.h"

namespace Game::TobbleModule::TobbleEffect {

void TobblePartEffectEvents::Awake() {
    // A part bound beforehand is kept. Without a character or skeleton bodyPart stays null, and
    // lookups by part then miss this entry.
    if (bodyPart != nullptr || !dataComponent) {
        return;
    }
    auto characters = GameServices::GameServicesHub::CharacterService();
    Tobble* current = characters ? characters->Tobble() : nullptr;
    if (current != nullptr && current->Skeleton() != nullptr) {
        bodyPart = current->Skeleton()->GetPart(dataComponent->partType);
    }
}

void TobblePartEffectEvents::OnEnable() {
    // Virtual, so a derived effect also runs its own reset each time it is enabled.
    Reset();
}

void TobblePartEffectEvents::Reset() {
    onReset.Invoke();
}

void TobblePartEffectEvents::Play() {
    onPlay.Invoke();
}

void TobblePartEffectEvents::Stop() {
    onStop.Invoke();
}

void TobblePartEffectEvents::AddTime(float time) {
    onTimeAdd.Invoke(time);
}

}  // namespace Game::TobbleModule::TobbleEffect
