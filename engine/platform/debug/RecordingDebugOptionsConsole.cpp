/*
 * Keeps the containers and the pinned names in two lists and asks the containers for their options
 * afresh on each lookup. Find is the base for pinning, setting numbers and running actions, so an
 * option that its container stops returning can no longer be used. Options gathers the same
 * entries and sorts them for display.
 */
#include "engine/platform/debug/RecordingDebugOptionsConsole.h"

#include <algorithm>

namespace engine {

namespace {

// The result refers into the option passed in, so it must not outlive that option.
const std::string& ShownName(const DebugOption& option) {
    return option.displayName.empty() ? option.memberName : option.displayName;
}

}  // namespace

void RecordingDebugOptionsConsole::AddOptionContainer(std::shared_ptr<IDebugOptionContainer> container) {
    // Null and repeated containers are ignored; a second entry would list the same options twice.
    if (container && std::find(_containers.begin(), _containers.end(), container) == _containers.end()) {
        _containers.push_back(std::move(container));
    }
}

void RecordingDebugOptionsConsole::RemoveOptionContainer(
    const std::shared_ptr<IDebugOptionContainer>& container) {
    // Must come before the pin sweep, because Find would still see the options of a container left
    // in the list. A pin stays if another container offers the same member name.
    std::erase(_containers, container);
    // Pins of options that are gone go with them.
    std::erase_if(_pinned, [this](const std::string& name) { return !Find(name).has_value(); });
}

bool RecordingDebugOptionsConsole::PinOption(const std::string& memberName) {
    if (!Find(memberName)) {
        return false;
    }
    if (std::find(_pinned.begin(), _pinned.end(), memberName) == _pinned.end()) {
        _pinned.push_back(memberName);
    }
    // A pin made before Start raises nothing; the event waits for the next successful call after
    // Start, even one that repeats an existing pin. The flag is set before the event, so a handler
    // that pins something does not raise it again, and unpinning does not reset it.
    if (_started && !_stripBuilt) {
        _stripBuilt = true;
        PinnedStripCreated.Invoke(_stripRect);
    }
    return true;
}

void RecordingDebugOptionsConsole::UnpinOption(const std::string& memberName) {
    std::erase(_pinned, memberName);
}

std::vector<DebugOption> RecordingDebugOptionsConsole::Options() const {
    std::vector<DebugOption> options;
    for (const auto& container : _containers) {
        auto more = container->Options();
        options.insert(options.end(), more.begin(), more.end());
    }
    // Category outranks sort order: "A" with order 5 comes before "B" with order 1. The sort is
    // stable, so full ties keep the order in which the containers were added.
    std::stable_sort(options.begin(), options.end(), [](const DebugOption& a, const DebugOption& b) {
        if (a.category != b.category) {
            return a.category < b.category;
        }
        if (a.sortOrder != b.sortOrder) {
            return a.sortOrder < b.sortOrder;
        }
        return ShownName(a) < ShownName(b);
    });
    return options;
}

// The first match in container order wins, so a later option with the same member name is out of
// reach. It is returned as a copy because the list it comes from is temporary.
std::optional<DebugOption> RecordingDebugOptionsConsole::Find(const std::string& memberName) const {
    for (const auto& container : _containers) {
        for (auto& option : container->Options()) {
            if (option.memberName == memberName) {
                return option;
            }
        }
    }
    return std::nullopt;
}

bool RecordingDebugOptionsConsole::SetNumber(const std::string& memberName, int value) {
    auto option = Find(memberName);
    if (!option || option->kind != DebugOptionKind::WholeNumber || !option->setNumber) {
        return false;
    }
    if (option->range) {
        // With a range of 0 to 10, 15 becomes 10 and -3 becomes 0. The caller still gets true and
        // is not told of the change. The lower bound must not exceed the upper one, as std::clamp
        // requires.
        value = std::clamp(value, option->range->first, option->range->second);
    }
    option->setNumber(value);
    return true;
}

bool RecordingDebugOptionsConsole::Run(const std::string& memberName) {
    auto option = Find(memberName);
    if (!option || option->kind != DebugOptionKind::Action || !option->action) {
        return false;
    }
    option->action();
    return true;
}

}  // namespace engine
