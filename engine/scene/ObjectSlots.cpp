#include "engine/scene/ObjectSlots.h"

#include <array>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t ChunkSize = 1024;

struct SlotPool {
    std::vector<std::unique_ptr<std::array<ObjectSlot, ChunkSize>>> chunks;
    ObjectSlot* freeList = nullptr;
    std::uint32_t live = 0;
    std::uint32_t retired = 0;
};

// A handle's generation is never 0 (that is the empty handle's), so a retired cell with generation
// 0 matches no handle of it.
constexpr std::uint32_t RetiredGeneration = 0;

// Deliberately leaked: handles held in static storage may still be tested during exit.
SlotPool& Pool() {
    static SlotPool* pool = new SlotPool();
    return *pool;
}

}  // namespace

ObjectSlot* ObjectSlots::Acquire(Object* object) {
    SlotPool& pool = Pool();
    if (pool.freeList == nullptr) {
        auto chunk = std::make_unique<std::array<ObjectSlot, ChunkSize>>();
        for (std::size_t i = ChunkSize; i-- > 0;) {
            (*chunk)[i].nextFree = pool.freeList;
            pool.freeList = &(*chunk)[i];
        }
        pool.chunks.push_back(std::move(chunk));
    }
    ObjectSlot* slot = pool.freeList;
    pool.freeList = slot->nextFree;
    slot->nextFree = nullptr;
    slot->object = object;
    ++pool.live;
    return slot;
}

void ObjectSlots::Release(ObjectSlot* slot) {
    SlotPool& pool = Pool();
    slot->object = nullptr;
    --pool.live;
    if (slot->generation == std::numeric_limits<std::uint32_t>::max()) {
        // The next generation would wrap onto one that a stale handle may still hold: retire the
        // cell for good (it costs one cell per four billion reuses).
        slot->generation = RetiredGeneration;
        ++pool.retired;
        return;
    }
    ++slot->generation;
    slot->nextFree = pool.freeList;
    pool.freeList = slot;
}

std::uint32_t ObjectSlots::LiveCount() {
    return Pool().live;
}

std::uint32_t ObjectSlots::RetiredCount() {
    return Pool().retired;
}

}  // namespace engine
