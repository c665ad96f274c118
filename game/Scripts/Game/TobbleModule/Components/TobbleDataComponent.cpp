/*
 * Gives access to the draggable parts and part data found in the character's object tree. Each
 * list is filled by one walk of the tree at its first request and kept from then on, unless the
 * template had already set it.
 */
#include "game/Scripts/Game/TobbleModule/Components/TobbleDataComponent.h"

namespace Game::TobbleModule::Components {

namespace {

// Adds the node's own matches before those of its children, so a parent's components come ahead of
// its descendants' in the list.
template <class T>
void Collect(const engine::Transform& node, std::vector<engine::Ref<T>>& found) {
    for (T* component : node.GetGameObject().GetComponents<T>()) {
        found.emplace_back(component);
    }
    for (const engine::Transform* child : node.Children()) {
        Collect(*child, found);
    }
}

}  // namespace

const std::vector<engine::Ref<TobbleDraggablePart>>& TobbleDataComponent::DraggableParts() {
    // An unset list differs from an empty one: a search that finds nothing still stores an empty
    // list and is not repeated. Parts added under the root later do not appear in it.
    if (!draggableParts) {
        draggableParts.emplace();
        Collect(GetTransform(), *draggableParts);
    }
    return *draggableParts;
}

const std::vector<engine::Ref<TobbleSkeletonPartDataComponent>>& TobbleDataComponent::PartDataComponents() {
    if (!skeletonPartDataComponents) {
        skeletonPartDataComponents.emplace();
        Collect(GetTransform(), *skeletonPartDataComponents);
    }
    return *skeletonPartDataComponents;
}

void TobbleDataComponent::ListRefs(engine::RefVisitor& refs) {
    ComponentT::ListRefs(refs);
    refs(bones, explosionCenter, playableDirectorBinder, tobbleFaceDataComponent, markerListener,
         bodySkeleton, bodyAudioSource, explosiveDetector);
    // The lists are read directly, since calling the accessors here would start the search as a
    // side effect of visiting references.
    if (draggableParts) {
        refs(*draggableParts);
    }
    if (skeletonPartDataComponents) {
        refs(*skeletonPartDataComponents);
    }
}

}  // namespace Game::TobbleModule::Components
