/*
 * Turns the behaviour template of a clip into its own instance, tied to the current character.
 */
#include "game/Scripts/Game/TobbleModule/TobbleTimeline/Common/PlayableAssetExtensions.h"

#include "engine/base/Exceptions.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"

namespace Game::TobbleModule::TobbleTimeline::Common {

std::unique_ptr<TobblePlayableBehaviour> PlayableAssetExtensions::CreateTobblePlayableBehaviour(
    const engine::PlayableBehaviour& templateBehaviour) {
    std::unique_ptr<engine::PlayableBehaviour> copy = templateBehaviour.Clone();
    auto* behaviour = dynamic_cast<TobblePlayableBehaviour*>(copy.get());
    if (behaviour == nullptr) {
        throw engine::InvalidCastException("The clip's template is not a character behaviour.");
    }
    // Ownership moves only after the cast has succeeded; on the throw above, copy still frees the
    // clone.
    copy.release();
    std::unique_ptr<TobblePlayableBehaviour> result(behaviour);
    auto characters = GameServices::GameServicesHub::CharacterService();
    // Without a character service the behaviour is bound to null, so users of TobbleObject must
    // check it.
    result->Initialize(characters != nullptr ? characters->Tobble() : nullptr);
    return result;
}

}  // namespace Game::TobbleModule::TobbleTimeline::Common
