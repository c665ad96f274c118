#pragma once

namespace Ui::Screens::SlotsRoulette {

// The panels of the slot-machine screen.
enum class SlotsRouletteContentType { None = 0, SlotsMachine = 1, GrandPrix = 2, Bank = 3 };

}  // namespace Ui::Screens::SlotsRoulette
