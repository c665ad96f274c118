#include "engine/render/SortingGroup.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

const std::string& SortingGroup::SortingLayerName() const {
    return SortingLayer::IDToName(_sortingLayerId);
}
void SortingGroup::SetSortingLayerName(std::string_view name) {
    _sortingLayerId = SortingLayer::NameToID(name);
}

// Only the count matters: with no enabled group anywhere the render system skips the parent walk.
void SortingGroup::OnEnable() {
    RenderSystem::ChangeGroupCount(+1);
    _counted = true;
}

void SortingGroup::OnDisable() {
    RenderSystem::ChangeGroupCount(-1);
    _counted = false;
}

SortingGroup::~SortingGroup() {
    if (_counted) {
        RenderSystem::ChangeGroupCount(-1);
    }
}

}  // namespace engine
