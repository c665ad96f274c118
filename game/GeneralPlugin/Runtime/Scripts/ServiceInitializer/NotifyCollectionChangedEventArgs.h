#pragma once

#include <memory>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializable.h"

namespace Modules::General {

enum class NotifyCollectionChangedAction { Add, Remove };

// One change of a services initializer's set of available services: an addition carries the
// service as its first new item, a removal as its first old item.
struct NotifyCollectionChangedEventArgs {
    NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Add;
    std::vector<std::shared_ptr<Abstraction::IInitializable>> NewItems;
    std::vector<std::shared_ptr<Abstraction::IInitializable>> OldItems;
};

}  // namespace Modules::General
