#pragma once

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "game/GeneralPlugin/Runtime/Scripts/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {

// One-shot callbacks kept under string keys until the key's result arrives; Call hands the result
// to each of them once and forgets the key. Main thread only.
template <class T>
class CallbackCache {
public:
    using Callback = engine::Delegate<void(T)>;

    // An equal callback already listed under the key is not added twice.
    void AddCallback(const std::string& key, Callback callback) {
        auto& list = callbacks[key];
        if (std::find(list.begin(), list.end(), callback) == list.end()) {
            list.push_back(std::move(callback));
        }
    }

    // The key's list is taken out before the first call, so a callback that throws cannot make a
    // later Call repeat the others, and one added from inside a callback waits for the next Call.
    bool Call(const std::string& key, T arg) {
        auto it = callbacks.find(key);
        if (it == callbacks.end()) {
            return false;
        }
        std::vector<Callback> list = std::move(it->second);
        callbacks.erase(it);
        for (const Callback& callback : list) {
            try {
                callback(arg);
            } catch (const std::exception& error) {
                CustomDebug::LogError(std::string("[CallbackCache - Call] ") + key + ": " + error.what());
            } catch (...) {
                CustomDebug::LogError("[CallbackCache - Call] " + key + ": unknown error");
            }
        }
        return true;
    }

    bool DoesCallersExist(const std::string& key) const { return callbacks.contains(key); }

    void RemoveAll(const std::string& key) { callbacks.erase(key); }

private:
    std::unordered_map<std::string, std::vector<Callback>> callbacks;
};

}  // namespace Modules::General::HelperClasses
