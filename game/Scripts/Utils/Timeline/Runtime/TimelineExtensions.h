#pragma once

#include <iterator>
#include <utility>

#include "engine/anim/timeline/Playable.h"

namespace Utils::Timeline {

// Typed access to the behaviours feeding a mixer playable, with their input weights; the
// character's timeline flow mixer walks its clips with it.
class TimelineExtensions {
public:
    template <class T>
    static T* InputBehaviour(const engine::Playable& playable, int inputIndex) {
        return playable.GetInput(inputIndex).GetBehaviour<T>();
    }

    // Lazy: nothing is read until iteration starts; the input count is read once per iteration.
    template <class T>
    class InputBehaviourRange {
    public:
        class Iterator {
        public:
            using value_type = std::pair<T*, float>;
            using difference_type = std::ptrdiff_t;

            Iterator() = default;
            Iterator(const engine::Playable* playable, int index, int count)
                : _playable(playable), _index(index), _count(count) {}

            value_type operator*() const {
                return {InputBehaviour<T>(*_playable, _index), _playable->GetInputWeight(_index)};
            }
            Iterator& operator++() {
                ++_index;
                return *this;
            }
            Iterator operator++(int) {
                Iterator copy = *this;
                ++_index;
                return copy;
            }
            bool operator==(std::default_sentinel_t) const { return _index >= _count; }

        private:
            const engine::Playable* _playable = nullptr;
            int _index = 0;
            int _count = 0;
        };

        explicit InputBehaviourRange(engine::Playable playable) : _playable(playable) {}
        Iterator begin() const { return Iterator(&_playable, 0, _playable.GetInputCount()); }
        std::default_sentinel_t end() const { return {}; }

    private:
        engine::Playable _playable;
    };

    template <class T>
    static InputBehaviourRange<T> InputBehaviours(const engine::Playable& playable) {
        return InputBehaviourRange<T>(playable);
    }
};

}  // namespace Utils::Timeline
