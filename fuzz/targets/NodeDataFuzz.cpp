// NodeData over any parsed JSON: every typed read of every member, at every depth, gives a value,
// the default, or the JSON library's type error (a date that is no ISO 8601 text: FormatException).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace {

using Game::BusinessLogic::Utils::NodeData;

// The result of TryGetValue is ignored, as the member may well not fit T. What matters is that
// nothing but these two exceptions gets out; each is caught here, so the reads of the other types
// still follow.
template <class T>
void Get(const NodeData& node, const std::string& key) {
    try {
        T value{};
        node.TryGetValue(key, value);
    } catch (const engine::Json::type_error&) {
    } catch (const engine::FormatException&) {
    }
}

void Walk(const NodeData& node, int depth) {
    // The root is depth 0, so nodes down to depth 40 are read and the recursion stops at 41, which
    // bounds the stack for deeply nested input.
    if (depth > 40) {
        return;
    }
    // A type error from GetCollection or GetChildData ends the loop for this node only. One raised
    // deeper is caught by that deeper call, so the siblings are still visited.
    try {
        for (const auto& [key, child] : node.GetCollection()) {
            Get<bool>(node, key);
            Get<int>(node, key);
            Get<unsigned>(node, key);
            Get<std::int64_t>(node, key);
            Get<std::uint64_t>(node, key);
            Get<std::int16_t>(node, key);
            Get<std::uint8_t>(node, key);
            Get<float>(node, key);
            Get<double>(node, key);
            Get<std::string>(node, key);
            Get<engine::DateTime>(node, key);
            // The same member is reached in two ways, by key and through the collection, and both
            // resulting nodes are walked.
            Walk(node.GetChildData(key), depth + 1);
            Walk(child, depth + 1);
        }
    } catch (const engine::Json::type_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // With exceptions turned off, the parser reports bad text as a discarded value, which is
    // tested next.
    const engine::Json document = engine::Json::parse(input.All(), nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    Walk(NodeData(document, "Root"), 0);
    // The second walk reads the same document through the constructor that takes a dictionary and
    // a key.
    NodeData::RootDictionary root;
    root.Add("Root", document);
    Walk(NodeData(root, "Root"), 0);
    return 0;
}
