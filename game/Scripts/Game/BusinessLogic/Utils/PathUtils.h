#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Utils {

// Nodes by a dotted path: "a.b" is the child b of the child a; "[a]" stands for every child of a,
// the rest of the path resolved from each in stored order.
struct PathUtils {
    static std::vector<NodeData> GetDataByPath(const NodeData& node, const std::string& path);
};

}  // namespace Game::BusinessLogic::Utils
