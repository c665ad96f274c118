#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Extensions/ArrayExtension.h"

namespace Utils::Collections {

namespace detail {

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
        return ArrayExtension::RandomObject(candidates);
    }

    template <class T>
    static T RandomWithoutLastUsed(const T& lastUsed, const std::vector<T>& collection) {
        return RandomWithoutLastUsed(lastUsed, std::span<const T>(collection));
    }
};

}  // namespace Utils::Collections
