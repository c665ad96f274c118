#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Modules::General {

// Small typed values under dotted paths, held in memory as a tree. A path is split at every "."
// (empty segments count: "a..b" has three); all but the last segment name nodes from the root
// down, the last names a value in the node reached. A value and a node may share a name. Values
// keep their exact C++ type: reading one as another type raises InvalidCastException. An empty
// std::any is a null value. One thread at a time.
class DataState {
public:
    using UpdateCallback = std::function<void(const std::any& oldValue, const std::any& newValue)>;

    class StateListener {
    public:
        StateListener(std::string groupName, std::string listenValue, UpdateCallback updateCallback)
            : _groupName(std::move(groupName)),
              _listenValue(std::move(listenValue)),
              _updateCallback(std::move(updateCallback)) {}
        const std::string& GroupName() const { return _groupName; }
        const std::string& ListenValue() const { return _listenValue; }
        const UpdateCallback& GetUpdateCallback() const { return _updateCallback; }

    private:
        std::string _groupName;
        std::string _listenValue;
        UpdateCallback _updateCallback;
    };

    class StateLeaf {
    public:
        StateLeaf* GetLeaf(const std::string& name) const;
        // Adds a child of that name (parent set) unless one exists; returns the child.
        StateLeaf& AddLeaf(const std::string& name);
        void SetParent(StateLeaf* parent) { _parent = parent; }
        StateLeaf* Parent() const { return _parent; }

        const std::any* FindValue(const std::vector<std::string>& segments) const;
        void SetValue(const std::vector<std::string>& segments, std::any value);
        void RemoveValue(const std::vector<std::string>& segments);

    private:
        std::map<std::string, std::any> _values;
        std::map<std::string, std::unique_ptr<StateLeaf>> _leaves;
        StateLeaf* _parent = nullptr;
    };

    static constexpr const char* DefaultGroup = "default";

    static std::vector<std::string> SplitPath(std::string_view path);

    // The value at the path converted to T exactly; an empty std::any reads as T{} when T can be
    // null (pointers), and raises InvalidCastException otherwise, as a value of another type does.
    template <class T>
    static T Cast(const std::any& value) {
        if (!value.has_value()) {
            if constexpr (std::is_pointer_v<T> || requires { typename T::element_type; }) {
                return T(nullptr);
            } else {
                throw engine::InvalidCastException();
            }
        }
        if (value.type() != typeid(T)) {
            throw engine::InvalidCastException();
        }
        return std::any_cast<T>(value);
    }

    template <class T>
    T Get(const std::string& path) const {
        T value{};
        TryGet(path, value);
        return value;
    }
    template <class T>
    bool TryGet(const std::string& path, T& value) const {
        value = T{};
        const std::any* found = FindValue(path);
        if (found == nullptr) {
            return false;
        }
        value = Cast<T>(*found);
        return true;
    }
    // Fails with InvalidCastException before anything changes when the path holds another type.
    template <class T>
    void Set(const std::string& path, T value) {
        T old{};
        TryGet(path, old);
        SetValue(path, std::any(std::move(old)), std::any(std::move(value)));
    }

    // The stored value at the path, or nullptr.
    const std::any* FindValue(const std::string& path) const;
    // Stores the value and calls the listeners of the exact path with the old and the new value.
    void SetValue(const std::string& path, const std::any& oldValue, const std::any& value);
    // Only when a value of the last segment's name exists: removes it and the node of that name.
    void Remove(const std::string& path);

    void AddListener(const std::string& valueName, UpdateCallback callback);
    // Removes the earliest listener of that path, if any.
    void RemoveListener(const std::string& valueName);
    std::vector<StateListener> GetListeners(const std::string& path) const;
    void Listen(const std::string& groupName) { _currentGroup = groupName; }
    void Stop(const std::string& groupName);

private:
    std::vector<StateListener> _listeners;
    StateLeaf _leaf;
    std::string _currentGroup = DefaultGroup;
};

}  // namespace Modules::General
