#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a row, left to right.
class HorizontalLayoutGroup final
    : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentT(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace engine
