#include "engine/scene/ObjectSlots.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t ChunkSize = 1024;

struct SlotPool {
    std::vector<std::unique_ptr<std::array<ObjectSlot, ChunkSize>>> chunks;
    ObjectSlot* freeList = nullptr;
    std::uint32_t live = 0;
};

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
    // Generation 0 belongs to empty handles; skip it on wrap-around.
    if (++slot->generation == 0) {
        slot->generation = 1;
    }
    slot->nextFree = pool.freeList;
    pool.freeList = slot;
    --pool.live;
}

std::uint32_t ObjectSlots::LiveCount() {
    return Pool().live;
}

}  // namespace engine
