/*
 * Splits a dotted path into segments, walks the node tree along all but the last, then reads,
 * writes or erases the value the last one names. Writes create missing nodes on the way; lookups
 * and removals stop at the first gap. Listeners sit in a flat list beside the tree and match on
 * the whole path, so a write to "a.b" does not call a listener of "a".
 */
#include "game/GeneralPlugin/Runtime/Scripts/DataState/DataState.h"

#include <algorithm>

namespace Modules::General {

DataState::StateLeaf* DataState::StateLeaf::GetLeaf(const std::string& name) const {
    const auto it = _leaves.find(name);
    return it == _leaves.end() ? nullptr : it->second.get();
}

DataState::StateLeaf& DataState::StateLeaf::AddLeaf(const std::string& name) {
    // A new name gets a null slot here, filled below. Nodes are held by pointer, so a child's
    // parent link stays valid as the map grows.
    auto& slot = _leaves[name];
    if (!slot) {
        slot = std::make_unique<StateLeaf>();
        slot->SetParent(this);
    }
    return *slot;
}

const std::any* DataState::StateLeaf::FindValue(const std::vector<std::string>& segments) const {
    const StateLeaf* node = this;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        node = node->GetLeaf(segments[i]);
        if (node == nullptr) {
            return nullptr;
        }
    }
    const auto it = node->_values.find(segments.back());
    return it == node->_values.end() ? nullptr : &it->second;
}

void DataState::StateLeaf::SetValue(const std::vector<std::string>& segments, std::any value) {
    StateLeaf* node = this;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        node = &node->AddLeaf(segments[i]);
    }
    node->_values[segments.back()] = std::move(value);
}

void DataState::StateLeaf::RemoveValue(const std::vector<std::string>& segments) {
    StateLeaf* node = this;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        node = node->GetLeaf(segments[i]);
        if (node == nullptr) {
            return;
        }
    }
    // With values at both "a" and "a.b", removing "a" drops both; with only "a.b" held, removing
    // "a" changes nothing.
    if (node->_values.erase(segments.back()) > 0) {
        node->_leaves.erase(segments.back());
    }
}

std::vector<std::string> DataState::SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            // The tail is added even when empty: "" gives one empty segment, so segments.back() is
            // valid for every split path.
            segments.emplace_back(path.substr(start));
            return segments;
        }
        segments.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

const std::any* DataState::FindValue(const std::string& path) const {
    return _leaf.FindValue(SplitPath(path));
}

void DataState::SetValue(const std::string& path, const std::any& oldValue, const std::any& value) {
    _leaf.SetValue(SplitPath(path), value);
    // The value is stored first, so callbacks already read the new one. The loop runs over a copy
    // of the matching listeners, so a callback may add or remove listeners; one removed meanwhile
    // is still called this round.
    for (const StateListener& listener : GetListeners(path)) {
        if (listener.GetUpdateCallback()) {
            listener.GetUpdateCallback()(oldValue, value);
        }
    }
}

void DataState::Remove(const std::string& path) {
    _leaf.RemoveValue(SplitPath(path));
}

void DataState::AddListener(const std::string& valueName, UpdateCallback callback) {
    // The group is the one current now; a later Listen does not move this listener.
    _listeners.emplace_back(_currentGroup, valueName, std::move(callback));
}

void DataState::RemoveListener(const std::string& valueName) {
    const auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const StateListener& listener) {
        return listener.ListenValue() == valueName;
    });
    if (it != _listeners.end()) {
        _listeners.erase(it);
    }
}

std::vector<DataState::StateListener> DataState::GetListeners(const std::string& path) const {
    std::vector<StateListener> matching;
    for (const StateListener& listener : _listeners) {
        if (listener.ListenValue() == path) {
            matching.push_back(listener);
        }
    }
    return matching;
}

void DataState::Stop(const std::string& groupName) {
    std::erase_if(_listeners,
                  [&](const StateListener& listener) { return listener.GroupName() == groupName; });
}

}  // namespace Modules::General
