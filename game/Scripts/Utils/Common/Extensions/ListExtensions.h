#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Cast.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

namespace Utils::Common::Extensions {

// Uniform and weighted random picks, shuffles, find-or-add and element conversion over lists and
// arrays, all drawing from the engine's global generator (sounds, sprites, marks, templates and effects
// of weapons, the character and the launchers). Not the SDK's ListExtensions of queue-style reads.
class ListExtensions {
public:
    // A uniform pick; an empty collection raises ArgumentOutOfRangeException.
    template <class T>
    static T GetRandom(std::span<const T> list) {
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        if (static_cast<std::size_t>(index) >= list.size()) {
            throw engine::ArgumentOutOfRangeException("index");
        }
        return list[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        return GetRandom(std::span<const T>(list));
    }

    // The first element whose running weight total reaches total * r, r drawn from [0, 1]; so r = 0
    // takes the first element even with weight 0. The default of T when the walk ends without a pick;
    // fewer weights than elements raise IndexOutOfRangeException once the walk passes their end.
    template <class T>
    static T GetRandomByWeight(std::span<const T> list, std::span<const float> weightList) {
        float sum = 0.0f;
        for (const float weight : weightList) {
            sum += weight;
        }
        const float threshold = sum * engine::Random::Value();
        float total = 0.0f;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i >= weightList.size()) {
                throw engine::IndexOutOfRangeException();
            }
            total += weightList[i];
            if (threshold <= total) {
                return list[i];
            }
        }
        return T{};
    }
    template <class T>
    static T GetRandomByWeight(const std::vector<T>& list, const std::vector<float>& weightList) {
        return GetRandomByWeight(std::span<const T>(list), std::span<const float>(weightList));
    }

    // Fisher-Yates in place; returns the same list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }
    // Reseeds the engine's global generator first, which changes every later draw in the game.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, std::int32_t seed) {
        engine::Random::InitState(seed);
        return Shuffle(list);
    }

    // The first element that passes the test, else a new one from the factory, appended.
    template <class T, class Predicate, class Factory>
    static T FindOrAdd(std::vector<T>& list, Predicate&& predicate, Factory&& valFactory) {
        for (const auto& element : list) {
            if (predicate(element)) {
                return element;
            }
        }
        list.push_back(valFactory());
        return list.back();
    }

    // A new list of the elements converted to T1 by a checked conversion (pointers and shared
    // pointers within a class hierarchy); an element of another class raises InvalidCastException.
    template <class T1, class T>
    static std::vector<T1> Upcast(const std::vector<T>& list) {
        std::vector<T1> result;
        result.reserve(list.size());
        for (const auto& element : list) {
            result.push_back(Convert<T1>(element));
        }
        return result;
    }

private:
    template <class T1, class T>
    static T1 Convert(const T& element) {
        if constexpr (std::is_pointer_v<T1> && std::is_pointer_v<T>) {
            return engine::Cast<std::remove_pointer_t<T1>>(element);
        } else if constexpr (requires {
                                 typename T1::element_type;
                                 typename T::element_type;
                             }) {
            return engine::Cast<typename T1::element_type>(element);
        } else {
            return static_cast<T1>(element);
        }
    }
};

}  // namespace Utils::Common::Extensions
