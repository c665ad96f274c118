/*
 * Links skeleton parts into a tree and finds a part's node by walking it breadth first. Nodes hold
 * plain pointers and free nothing, so their maker must keep nodes and parts alive while the tree
 * is in use.
 */
#include "game/Scripts/Game/TobbleModule/Parts/TobblePartNode.h"

#include <deque>
#include <unordered_set>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleBodyPartsNames.h"
#include "game/Scripts/Game/TobbleModule/Parts/TobbleSkeletonPart.h"

namespace Game::TobbleModule::Parts {

TobblePartNode* TobblePartNode::AddChild(TobblePartNode* child) {
    child->SetParent(this);
    childParts.push_back(child);
    return child;
}

std::vector<TobblePartNode*> TobblePartNode::Enumerate() const {
    std::vector<TobblePartNode*> order{const_cast<TobblePartNode*>(this)};
    std::deque<const TobblePartNode*> queue{this};
    // A child linked twice is listed twice but queued once, so even a loop of links comes to an
    // end.
    std::unordered_set<const TobblePartNode*> visited;
    while (!queue.empty()) {
        const TobblePartNode* node = queue.front();
        queue.pop_front();
        for (TobblePartNode* child : node->childParts) {
            order.push_back(child);
            if (visited.insert(child).second) {
                queue.push_back(child);
            }
        }
    }
    return order;
}

TobblePartNode* TobblePartNode::operator[](const TobbleSkeletonPart& startPart) const {
    for (TobblePartNode* node : Enumerate()) {
        // Nodes without a part are passed over, since the tree may hold places the character has
        // no part for.
        if (node->part != nullptr && node->part->PartType() == startPart.PartType()) {
            return node;
        }
    }
    throw engine::Exception(
        engine::Format("Не найдена нода с purchaseId: {0}", PartName(startPart.PartType())));
}

}  // namespace Game::TobbleModule::Parts
