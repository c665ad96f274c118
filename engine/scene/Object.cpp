/*
 * Gives objects their identity on construction and forwards destruction, scene moves and object
 * collection to World.
 */
#include "engine/scene/Object.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// The id comes from the world, so constructing any object goes through World::Get().
Object::Object() : _slot(ObjectSlots::Acquire(this)), _instanceId(World::Get().NextInstanceId()) {}

// Delegating to the default constructor gives the copy its own slot and id, and leaves its hide
// flags at None.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    ObjectSlots::Release(_slot);
}

void Object::Destroy(Object* object, float delay) {
    World::Get().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    World::Get().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) {
        return;
    }
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    // Anything that is not a game object is taken to be a component, since the static_cast checks
    // nothing at run time.
    if (gameObject == nullptr) {
        gameObject = &static_cast<Component*>(object)->GetGameObject();
    }
    // The whole tree moves with its root, so siblings and ancestors of the given object survive
    // scene loads too.
    Transform& root = gameObject->GetTransform().Root();
    World& world = World::Get();
    world.MoveToScene(root.GetGameObject(), world.SurvivorScene());
}

std::vector<GameObject*> Object::AllGameObjects(bool includeInactive) {
    std::vector<GameObject*> objects;
    World::Get().CollectObjects(includeInactive, objects);
    return objects;
}

// Components follow the order of their objects, then the order they hold within each object.
std::vector<Component*> Object::AllComponents(bool includeInactive) {
    std::vector<Component*> components;
    for (GameObject* object : AllGameObjects(includeInactive)) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            components.push_back(object->GetComponentAt(i));
        }
    }
    return components;
}

void Object::ThrowDestroyedReference() {
    throw NullReferenceException(
        "The object of this reference has been destroyed but you are still trying to access it.");
}

}  // namespace engine
