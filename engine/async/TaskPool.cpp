/*
 * Keeps a process-wide list of named callbacks that report pool sizes. A pool adds its callback
 * when built and removes it by id when destroyed, while Sizes calls what is registered and pairs
 * each result with its name. One mutex guards both the list and the id counter.
 */
#include "engine/async/TaskPool.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    struct Getter {
        int id;
        std::string name;
        std::function<std::size_t()> size;
    };
    std::vector<Getter> getters;
    int lastId = 0;
};

Registry& Pools() {
    static Registry* registry = new Registry();  // pools are static too; outlive their destruction
    return *registry;
}

}  // namespace

int TaskPools::RegisterSizeGetter(std::string name, std::function<std::size_t()> getter) {
    Registry& r = Pools();
    std::lock_guard lock(r.mutex);
    r.getters.push_back(Registry::Getter{++r.lastId, std::move(name), std::move(getter)});
    // Read while the lock is still held, so another registration cannot raise the counter first.
    return r.lastId;
}

void TaskPools::Unregister(int id) {
    Registry& r = Pools();
    std::lock_guard lock(r.mutex);
    // An unknown id matches nothing, and the remaining entries keep their order.
    std::erase_if(r.getters, [id](const Registry::Getter& g) { return g.id == id; });
}

std::vector<std::pair<std::string, std::size_t>> TaskPools::Sizes() {
    std::vector<Registry::Getter> getters;
    {
        Registry& r = Pools();
        std::lock_guard lock(r.mutex);
        getters = r.getters;
    }
    std::vector<std::pair<std::string, std::size_t>> sizes;
    sizes.reserve(getters.size());
    for (const Registry::Getter& g : getters) {
        sizes.emplace_back(g.name, g.size());
    }
    return sizes;
}

}  // namespace engine
