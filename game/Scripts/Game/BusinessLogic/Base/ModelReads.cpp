/*
 * Reads members of a saved node and turns a value of the wrong kind into a default with a report
 * instead of an exception. The text readers fetch raw JSON through ReadJson and check its kind
 * themselves, so null stays silent while a mismatch is reported. Both Report overloads end in the
 * same place, which raises the shared count and logs.
 */
#include "game/Scripts/Game/BusinessLogic/Base/ModelReads.h"

#include <algorithm>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/LogText.h"

namespace Game::BusinessLogic::Base {

namespace {
thread_local std::string currentPath;
}

// The outer path is moved into restore before it is replaced, so nested scopes act as a stack and
// must end in reverse order on the thread that opened them.
ModelReads::Scope::Scope(const std::string& path) : restore(std::move(currentPath)) {
    currentPath = path;
}

ModelReads::Scope::~Scope() {
    currentPath = std::move(restore);
}

// With scope "SimpleResources", key "Soft" gives "SimpleResources.Soft"; with no scope open it
// gives "Soft".
std::string ModelReads::PathOf(const std::string& key) {
    return currentPath.empty() ? key : currentPath + "." + key;
}

engine::Json ModelReads::ReadJson(const Utils::NodeData& node, const std::string& nodePath,
                                  const std::string& member) {
    return Read<engine::Json>(node, nodePath, member);
}

std::optional<std::string> ModelReads::ReadText(const Utils::NodeData& node, const std::string& nodePath,
                                                const std::string& member) {
    const engine::Json value = ReadJson(node, nodePath, member);
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (!value.is_null()) {
        Report(nodePath + "." + member, "not a text");
    }
    return std::nullopt;
}

std::vector<std::string> ModelReads::ReadTexts(const Utils::NodeData& node, const std::string& nodePath,
                                               const std::string& member, bool unique) {
    const engine::Json value = ReadJson(node, nodePath, member);
    std::vector<std::string> result;
    if (value.is_null()) {
        return result;
    }
    // One item that is not a string rejects the whole list. An empty array passes and gives an
    // empty result without a report.
    const bool texts =
        value.is_array() &&
        std::all_of(value.begin(), value.end(), [](const engine::Json& item) { return item.is_string(); });
    if (!texts) {
        Report(nodePath + "." + member, "not a list of texts");
        return result;
    }
    for (const auto& item : value) {
        auto text = item.get<std::string>();
        // With unique set, the first occurrence keeps its place: ["a","b","a"] gives a, b.
        if (!unique || std::find(result.begin(), result.end(), text) == result.end()) {
            result.push_back(std::move(text));
        }
    }
    return result;
}

void ModelReads::Report(const std::string& path, const std::exception& error) {
    Report(path, dynamic_cast<const engine::Json::exception*>(&error) != nullptr
                     ? engine::LogText::DescribeJsonError(error)
                     : std::string("not a valid value"));
}

void ModelReads::Report(const std::string& path, const std::string& problem) {
    ++problems;
    engine::Log::Warning("[PlayerContext] " + engine::LogText::Escape(path) + ": " + problem +
                         "; read as its default");
}

}  // namespace Game::BusinessLogic::Base
