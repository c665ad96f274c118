#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/Asset.h"

namespace Modules::General::HelperClasses {

// Assets waiting their turn, first in first out: the first one leaves only once it is loaded.
class AssetQueue {
public:
    AssetQueue() = default;
    // ArgumentOutOfRangeException for a negative capacity.
    explicit AssetQueue(int capacity);

    std::size_t Count() const { return queue.size(); }
    bool IsEmpty() const { return queue.empty(); }
    void Clear() { queue.clear(); }
    void Enqueue(std::shared_ptr<Asset> asset) { queue.push_back(std::move(asset)); }
    bool IsReady() const { return !queue.empty() && queue.front() && queue.front()->IsLoaded(); }
    // The first asset when it is ready, else none.
    std::shared_ptr<Asset> Dequeue();

private:
    std::deque<std::shared_ptr<Asset>> queue;
};

}  // namespace Modules::General::HelperClasses
