#pragma once

#include <vector>

namespace Game::TobbleModule::Parts {

class TobbleSkeletonPart;

// A node of the part tree. Each walk keeps its own queue, so walks from one node may nest.
class TobblePartNode {
public:
    explicit TobblePartNode(TobbleSkeletonPart* nodePart) : part(nodePart) {}

    TobblePartNode* Parent() const { return parent; }
    void SetParent(TobblePartNode* value) { parent = value; }
    TobbleSkeletonPart* Part() const { return part; }
    const std::vector<TobblePartNode*>& ChildParts() const { return childParts; }

    // Sets the child's parent to this node and appends it.
    TobblePartNode* AddChild(TobblePartNode* child);
    // This node, then the nodes below it breadth first (children in the order added).
    std::vector<TobblePartNode*> Enumerate() const;
    // The first node of the walk whose part has startPart's type; throws engine::Exception
    // "Не найдена нода с purchaseId: <type>" when there is none.
    TobblePartNode* operator[](const TobbleSkeletonPart& startPart) const;

private:
    TobblePartNode* parent = nullptr;
    TobbleSkeletonPart* part;
    std::vector<TobblePartNode*> childParts;
};

}  // namespace Game::TobbleModule::Parts
