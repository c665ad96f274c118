/*
 * Finds resources by key, makes those that are missing and forwards changes to them. Every request
 * goes through GetChild, so the forwarding methods need no null test.
 */
#include "game/Scripts/Game/BusinessLogic/Models/SimpleResourceCollection.h"

namespace Game::BusinessLogic::Models {

SimpleResourceCollection::SimpleResourceCollection(const Utils::NodeData& node,
                                                   std::shared_ptr<SimpleResourceCategories> holder)
    : ModelCollectionBase(node, std::move(holder)) {
    // Called from this constructor because virtual calls reach the GetNewModel of this class only
    // after the base part is built.
    InitializeChildren();
}

bool SimpleResourceCollection::GetChild(const std::string& childKey,
                                        std::shared_ptr<SimpleResource>& resource) {
    if (TryGetChild(childKey, resource)) {
        return true;
    }
    const Base::ModelReads::Scope scope(nodePath);
    resource = GetNewModel(nodeData.GetChildData(childKey));
    // Stored at once, so the next request for the key finds this same object.
    AddChild(resource);
    return true;
}

std::shared_ptr<SimpleResource> SimpleResourceCollection::GetChild(const std::string& childKey) {
    std::shared_ptr<SimpleResource> resource;
    GetChild(childKey, resource);
    return resource;
}

void SimpleResourceCollection::Change(const std::string& childKey, float delta) {
    GetChild(childKey)->Change(delta);
}

void SimpleResourceCollection::AddKoMultiplicator(const std::string& childKey, float value) {
    // The value replaces the old multiplier: after 2 and then 3 it is 3, not 5.
    GetChild(childKey)->SetKoMultiplicator(value);
}

std::shared_ptr<SimpleResource> SimpleResourceCollection::GetNewModel(const Utils::NodeData& node) {
    // Each resource gets its own holder, so its message object differs from that of its siblings.
    return std::make_shared<SimpleResource>(node, std::make_shared<SimpleResourceCategories>());
}

}  // namespace Game::BusinessLogic::Models
