#pragma once

#include "engine/scene/ComponentT.h"

namespace Ui::Screens::Menu {

// A marker the menu's templates may carry: no fields, no work at start or on any frame.
class BonusCardSelector final : public engine::ComponentT<BonusCardSelector> {};

}  // namespace Ui::Screens::Menu
