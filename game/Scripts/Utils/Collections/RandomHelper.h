#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/base/Random.h"

namespace Utils::Collections {

namespace detail {

// The uniform pick of the engine's global generator: the default of T for an empty collection.
template <class T>
T RandomObject(std::span<const T> collection) {
    if (collection.empty()) {
        return T{};
    }
    return collection[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(collection.size())))];
}

// Pointer-like values (raw and smart pointers, weak scene handles) can be nothing; plain values cannot.
template <class T>
bool IsNothing(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, const T&> &&
                         !std::is_convertible_v<const T&, bool>) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

}  // namespace detail

// A random pick that avoids the previous one, so the character does not say the same line twice in a
// row and a weapon varies its launch animation.
class RandomHelper {
public:
    // The only element when there is one (even if it is lastUsed); otherwise a uniform pick among the
    // elements other than the first occurrence of lastUsed; the default of T when nothing remains. The
    // caller's collection is never changed.
    template <class T>
    static T RandomWithoutLastUsed(const T& lastUsed, std::span<const T> collection) {
        if (collection.size() == 1) {
            return collection[0];
        }
        std::vector<T> candidates(collection.begin(), collection.end());
        if (!detail::IsNothing(lastUsed)) {
            const auto it = std::find(candidates.begin(), candidates.end(), lastUsed);
            if (it != candidates.end()) {
                candidates.erase(it);
            }
        }
        return detail::RandomObject(std::span<const T>(candidates));
    }

    template <class T>
    static T RandomWithoutLastUsed(const T& lastUsed, const std::vector<T>& collection) {
        return RandomWithoutLastUsed(lastUsed, std::span<const T>(collection));
    }
};

}  // namespace Utils::Collections
