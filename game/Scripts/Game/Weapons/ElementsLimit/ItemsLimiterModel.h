#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons::ElementsLimit {

// The live objects of one weapon id, oldest first, and the limit its first limiter set.
class ItemsLimiterModel {
public:
    ItemsLimiterModel(int itemsLimit, bool blockOnOverLimit)
        : ItemsLimit(itemsLimit), BlockOnOverLimit(blockOnOverLimit) {}

    int ItemsLimit = 0;
    bool BlockOnOverLimit = false;  // recorded, not consulted
    std::vector<engine::Ref<engine::GameObject>> Items;
};

}  // namespace Game::Weapons::ElementsLimit
