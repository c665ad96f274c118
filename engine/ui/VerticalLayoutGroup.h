#pragma once

#include "engine/scene/ComponentT.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a column, top to bottom.
class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentT(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace engine
