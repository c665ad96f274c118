#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class DebugOptionKind { WholeNumber, ReadOnlyText, Action };

// One entry of a debug-options container: a whole number to read and write (optionally within a
// range), a read-only text, or an action. The console shows `displayName`, or `memberName` when
// that is empty, under its category, ordered by `sortOrder`.
struct DebugOption {
    std::string memberName;
    std::string category;
    std::string displayName;
    int sortOrder = 0;
    DebugOptionKind kind = DebugOptionKind::Action;
    std::optional<std::pair<int, int>> range;
    std::function<int()> getNumber;
    std::function<void(int)> setNumber;
    std::function<std::string()> getText;
    std::function<void()> action;
};

// A set of options the game hands to the console (its cheat options, for instance).
class IDebugOptionContainer {
public:
    virtual ~IDebugOptionContainer() = default;
    virtual std::vector<DebugOption> Options() = 0;
};

}  // namespace engine
