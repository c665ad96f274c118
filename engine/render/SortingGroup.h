#pragma once

#include <string>
#include <string_view>

#include "engine/scene/ComponentT.h"

namespace engine {

// Makes the renderers below it sort as one unit at the group's layer and order; inside the group
// they sort by their own keys. Sprite masks inside a group only act on renderers of that group.
class SortingGroup final : public ComponentT<SortingGroup> {
public:
    int SortingLayerID() const noexcept { return _sortingLayerId; }
    void SetSortingLayerID(int id) noexcept { _sortingLayerId = id; }
    const std::string& SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    SortingGroup() = default;
    SortingGroup(const SortingGroup& other)
        : ComponentT<SortingGroup>(other),
          _sortingLayerId(other._sortingLayerId),
          _sortingOrder(other._sortingOrder) {}
    ~SortingGroup() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _counted = false;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
};

}  // namespace engine
