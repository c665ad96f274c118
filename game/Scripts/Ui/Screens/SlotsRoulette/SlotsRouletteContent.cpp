/*
 * Switches a panel's game object on and off; hiding deactivates it first, so the Hidden listener
 * shows the next panel with this one already off.
 */
#include "game/Scripts/Ui/Screens/SlotsRoulette/SlotsRouletteContent.h"

#include "engine/scene/GameObject.h"

namespace Ui::Screens::SlotsRoulette {

void SlotsRouletteContent::Show() {
    GetGameObject().SetActive(true);
}

void SlotsRouletteContent::Hide(SlotsRouletteContentType next) {
    GetGameObject().SetActive(false);
    hidden.Invoke(next);
}

}  // namespace Ui::Screens::SlotsRoulette
