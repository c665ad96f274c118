#pragma once

#include <vector>

// Picks from a run of integers while keeping clear of the most recent picks, so that a short
// list does not repeat itself (tips, idle animations). Draws from the engine's global generator;
// main thread.
class StackRandomizer {
public:
    // Values 0 .. count - 1.
    StackRandomizer(int count, int stackSize);
    // Values startValue .. startValue + count - 1.
    StackRandomizer(int startValue, int count, int stackSize);

    // A value not among the last stackSize picks (stackSize is capped at count - 1, so one is always
    // left). ArgumentOutOfRangeException when there are no values at all.
    int GetRandomIndex();

    int StackSize() const { return stackSize; }

private:
    std::vector<int> objects;
    std::vector<int> stack;
    std::vector<int> copyArray;
    int stackSize;
};
