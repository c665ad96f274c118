/*
 * Splits a dotted path into segments and resolves them recursively, one node per level, collecting
 * the nodes reached at the end.
 */
#include "game/Scripts/Game/BusinessLogic/Utils/PathUtils.h"

#include <cstddef>

namespace Game::BusinessLogic::Utils {

namespace {

void Walk(const NodeData& node, const std::vector<std::string>& segments, std::size_t index,
          std::vector<NodeData>& out) {
    if (index == segments.size()) {
        out.push_back(node);
        return;
    }
    const std::string& segment = segments[index];
    if (segment.size() >= 2 && segment.front() == '[' && segment.back() == ']') {
        // "[a]" loses its brackets and branches over the children of a. With a missing or empty
        // there is nothing to walk, so this branch adds no result.
        const NodeData parent = node.GetChildData(segment.substr(1, segment.size() - 2));
        for (const auto& [key, child] : parent.GetCollection()) {
            Walk(child, segments, index + 1, out);
        }
        return;
    }
    // A plain segment that is missing still goes on as an empty node, so the result holds an empty
    // node for it.
    Walk(node.GetChildData(segment), segments, index + 1, out);
}

}  // namespace

std::vector<NodeData> PathUtils::GetDataByPath(const NodeData& node, const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        // "a.[b].c" gives "a", "[b]" and "c"; an empty path gives one empty segment.
        const std::size_t dot = path.find('.', start);
        segments.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    std::vector<NodeData> result;
    Walk(node, segments, 0, result);
    return result;
}

}  // namespace Game::BusinessLogic::Utils
