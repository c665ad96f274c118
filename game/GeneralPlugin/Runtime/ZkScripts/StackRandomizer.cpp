/*
 * Draws a random value from those not held in a short first-in, first-out list of recent picks,
 * then adds the pick to that list.
 */
#include "game/GeneralPlugin/Runtime/ZkScripts/StackRandomizer.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

StackRandomizer::StackRandomizer(int count, int size) : StackRandomizer(0, count, size) {}

// The cap leaves a value to draw: count 3 with size 5 gives 2, and count 1 with size 5 gives 0, so
// the single value may repeat.
StackRandomizer::StackRandomizer(int startValue, int count, int size)
    : stackSize(size < count ? size : count - 1) {
    objects.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        objects.push_back(startValue + i);
    }
}

int StackRandomizer::GetRandomIndex() {
    copyArray.clear();
    for (int value : objects) {
        if (std::find(stack.begin(), stack.end(), value) == stack.end()) {
            copyArray.push_back(value);
        }
    }
    const int index = engine::Random::Range(0, static_cast<int>(copyArray.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= copyArray.size()) {
        throw engine::ArgumentOutOfRangeException(
            "index",
            "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    const int pick = copyArray[static_cast<std::size_t>(index)];
    stack.push_back(pick);
    // Over the limit, the oldest pick leaves: with limit 2, picks 4, 1 and then 3 leave 1, 3, and
    // 4 may be drawn again.
    if (static_cast<int>(stack.size()) > stackSize) {
        stack.erase(stack.begin());
    }
    return pick;
}
