#pragma once

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/Game/BusinessLogic/Utils/NodeData.h"

namespace Game::BusinessLogic::Base {

// Range-checked reads of saved values for the model constructors. A value of the wrong kind, an
// integer outside its type, a number beyond the float range or a malformed date reads as its default,
// logs one warning "[PlayerContext] <path>: ..." and counts as a problem of the loaded file, so the
// context copies the original aside before its first save replaces it. The path of the node being
// built is kept per thread by Scope (the context and the collections open one per child).
class ModelReads {
public:
    class Scope {
    public:
        // Children read from here on are named under this full path.
        explicit Scope(const std::string& path);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string restore;
    };

    // The path of a node with that key under the current scope ("SimpleResources.Soft").
    static std::string PathOf(const std::string& key);

    template <class T>
    static T Read(const Utils::NodeData& node, const std::string& nodePath, const std::string& member) {
        T value{};
        try {
            node.TryGetValue(member, value);
        } catch (const std::exception& error) {
            Report(nodePath + "." + member, error);
            value = T{};
        }
        return value;
    }

    // A text: a JSON string, or nothing for null or absent.
    static std::optional<std::string> ReadText(const Utils::NodeData& node, const std::string& nodePath,
                                               const std::string& member);
    // A set or list of texts: an array of strings; null or absent is empty. A set drops repeats.
    static std::vector<std::string> ReadTexts(const Utils::NodeData& node, const std::string& nodePath,
                                              const std::string& member, bool unique);
    // The member as it was stored (null when absent), for values with a shape of their own.
    static engine::Json ReadJson(const Utils::NodeData& node, const std::string& nodePath,
                                 const std::string& member);

    static void Report(const std::string& path, const std::exception& error);
    static void Report(const std::string& path, const std::string& problem);
    // Problems reported since the process started (the context compares counts).
    static int ProblemCount() { return problems.load(); }

private:
    static inline std::atomic<int> problems{0};
};

}  // namespace Game::BusinessLogic::Base
