/*
 * Ties a HUD offer button to its cell and to the character's knock-out event. Construction
 * switches the cell off and subscribes, each knock-out switches it off again, and the destructor
 * unsubscribes. Check passes only while the cell is off, so a knock-out is what brings back a
 * button whose cell was switched on.
 */
#include "game/Scripts/Game/GameServices/OfferServices/Predicates/MainUiOfferPredicateBase.h"

#include <utility>

#include "engine/base/Log.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Services.h"
#include "game/Scripts/Game/GameServices/CharacterServices/ICharacterService.h"

namespace Game::GameServices::OfferServices::Predicates {

namespace {

using KillHandler = std::remove_reference_t<
    decltype(std::declval<CharacterServices::ICharacterService&>().OnTobbleKilled())>::Handler;

}  // namespace

MainUiOfferPredicateBase::MainUiOfferPredicateBase(
    std::shared_ptr<Config> entry, std::shared_ptr<BusinessLogic::Models::OfferModel> cell,
    std::shared_ptr<BusinessLogic::Models::CurrentLevel> levelModel)
    : OfferPredicateBase(std::move(entry), std::move(levelModel)), buttonCell(std::move(cell)) {
    buttonCell->ActivateCell(false);
    character = Modules::General::Services::GetService<CharacterServices::ICharacterService>();
    // Without the service no handler is added, and Check then treats the character as standing.
    if (character) {
        character->OnTobbleKilled() += KillHandler(this, &MainUiOfferPredicateBase::OnTobbleKilled);
    } else {
        engine::Log::Warning(
            "[OfferService] ICharacterService is not registered; the HUD offer cells are not "
            "switched off at knock-outs");
    }
}

MainUiOfferPredicateBase::~MainUiOfferPredicateBase() {
    if (character) {
        // Built from the same object and method as the handler added in the constructor; one left
        // behind would point to a destroyed object.
        character->OnTobbleKilled() -= KillHandler(this, &MainUiOfferPredicateBase::OnTobbleKilled);
    }
}

void MainUiOfferPredicateBase::OnTobbleKilled(
    const std::string&,
    const std::shared_ptr<BusinessLogic::Descriptions::WeaponDescriptions::WeaponConfig>&) {
    buttonCell->ActivateCell(false);
}

bool MainUiOfferPredicateBase::Check() {
    return ReachedRequiredLevel() && !buttonCell->CellActivated && !(character && character->IsKilled());
}

}  // namespace Game::GameServices::OfferServices::Predicates
