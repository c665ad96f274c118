/*
 * Each call creates an object and returns its do-nothing component as a base pointer, hiding the
 * class.
 */
#include "bench/scene/EmptyBehaviour.h"

#include "engine/scene/GameObject.h"

namespace bench {

namespace {

class EmptyUpdate : public engine::ComponentT<EmptyUpdate> {
public:
    void Update() override {}
};

}  // namespace

engine::Behaviour* AddEmptyBehaviour() {
    return engine::GameObject::Create("Item")->AddComponent<EmptyUpdate>();
}

}  // namespace bench
