/*
 * Connects the roulette button to the screen manager. Start adds the click handler and
 * RemoveHandler takes it off, from OnDestroy or the destructor, whichever comes first. A click
 * looks up the services afresh, so nothing is held between clicks.
 */
#include "game/Scripts/Ui/Screens/Main/Offers/SlotsRouletteOffer.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/RefVisitor.h"
#include "game/Scripts/Game/GameServices/GameServicesHub.h"
#include "game/Scripts/Ui/UiManager/IUiScreenManager.h"

namespace Ui::Screens::Main::Offers {

using Game::GameServices::GameServicesHub;
using UiManager::WindowType;

SlotsRouletteOffer::~SlotsRouletteOffer() {
    RemoveHandler();
}

void SlotsRouletteOffer::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(button);
}

void SlotsRouletteOffer::Start() {
    if (engine::Button* b = button.Get()) {
        b->OnClick().AddListener({this, &SlotsRouletteOffer::OnClick});
        // Set only when a listener was really added, which makes RemoveHandler a no-op on its
        // second call or when there was no button.
        listening = true;
    }
}

void SlotsRouletteOffer::OnDestroy() {
    RemoveHandler();
}

void SlotsRouletteOffer::RemoveHandler() {
    if (!listening) {
        return;
    }
    listening = false;
    if (engine::Button* b = button.Get()) {
        b->OnClick().RemoveListener({this, &SlotsRouletteOffer::OnClick});
    }
}

void SlotsRouletteOffer::OnClick() {
    const auto characters = GameServicesHub::CharacterService();
    // A missing character service counts as not knocked out, so the click goes on.
    if (characters && characters->IsKilled()) {
        return;
    }
    const auto ui = GameServicesHub::UiService();
    const auto screens = ui ? ui->ScreenManager() : nullptr;
    if (!screens) {
        engine::Log::Warning("[SlotsRouletteOffer] no screen manager: the roulette does not open");
        return;
    }
    // An exception from the screen manager is logged here and does not reach the button's click
    // event. A null roulette screen simply leaves everything as it is.
    try {
        if (const auto roulette = screens->Get(WindowType::SlotsRoulette)) {
            screens->ShowScreen(roulette, screens->GetTransitionScreen(WindowType::BearTransition), 0.0f);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[SlotsRouletteOffer] the roulette did not open: ") + error.what());
    }
}

}  // namespace Ui::Screens::Main::Offers
