/*
 * Gives offer cards a countdown and a press hook. Create finds the timer text, listens to the
 * button if the card is clickable, and joins the update loop; from then on UpdateTimer refreshes
 * the text until Drop leaves the loop. Derived cards choose the offer through GetOfferType and the
 * reaction through OnOfferCardClicked.
 */
#include "game/Scripts/Ui/Screens/Menu/Cards/LimitedTimeOfferCard.h"

#include "engine/base/TimeSpan.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/TimeSpanExtension.h"
#include "game/Scripts/Basement/ZuvekFramework/AppEngine/Loop/Loops.h"
#include "game/Scripts/Game/BusinessLogic/Base/Entities.h"
#include "game/Scripts/Game/BusinessLogic/Base/IContextService.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferCollection.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferModel.h"
#include "game/Scripts/Game/BusinessLogic/Models/OfferTypeNames.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Game/GameServices/OfferServices/OfferService.h"
#include "game/Scripts/Ui/Screens/Menu/Cards/CardServices.h"

namespace Ui::Screens::Menu::Cards {

using Basement::ZuvekFramework::AppEngine::Loops;
using Basement::ZuvekFramework::AppEngine::LoopTransit;

LimitedTimeOfferCard::LimitedTimeOfferCard(engine::GameObject* templateObject, engine::RectTransform* parent,
                                           UiManager::WindowType type)
    : AnimatedCard(templateObject, parent, type) {}

void LimitedTimeOfferCard::Create() {
    AnimatedCard::Create();
    timerText = ElementComponent<engine::Text>(TimerTextKey);
    // A card that overrides IsClickable to return false gets no listener; its countdown still
    // runs.
    if (IsClickable()) {
        offerCardButton = Listen(OfferCardButtonKey, &LimitedTimeOfferCard::OnButtonClicked);
    }
    // Guards against a second loop subscription if Create runs again.
    if (loopTransit == nullptr) {
        loopTransit = std::make_shared<LoopTransit>();
        loopTransit->LoopOn(Loops::UPDATE, LoopTransit::Action(this, &LimitedTimeOfferCard::UpdateTimer),
                            false);
    }
}

void LimitedTimeOfferCard::Drop() {
    if (limitedDropped) {
        return;
    }
    limitedDropped = true;
    Unlisten(offerCardButton, &LimitedTimeOfferCard::OnButtonClicked);
    // The loop action points at this card, so the subscription has to end before the base card is
    // dropped.
    if (loopTransit != nullptr) {
        loopTransit->Drop();
        loopTransit.reset();
    }
    AnimatedCard::Drop();
}

// Looks up the services and the cell afresh on each update. If one of them is missing, the
// previous text stays on screen and in currentTime.
void LimitedTimeOfferCard::UpdateTimer() {
    const auto context = CardServices::Context();
    const auto offers = Game::GameServices::GameServicesHub::OfferService();
    const auto cells = context ? context->GetChild<Game::BusinessLogic::Models::OfferCollection>(
                                     Game::BusinessLogic::Base::Entities::Offers)
                               : nullptr;
    const auto cell =
        cells ? cells->TryGetChild(Game::BusinessLogic::Models::OfferTypeNames::Name(GetOfferType()))
              : nullptr;
    if (!offers || !cell) {
        return;
    }
    engine::TimeSpan left;
    // The offer type and the cell's activation flag go in together, and the resulting span is what
    // the text shows.
    offers->CheckEndOfferInterval(GetOfferType(), cell->CellActivated, left, 1.0f);
    currentTime = TimeSpanExtension::ToHHMMSS(left);
    if (timerText) {
        timerText->SetText(currentTime);
    }
}

}  // namespace Ui::Screens::Menu::Cards
