#pragma once

#include <memory>
#include <vector>

namespace Basement::ZuvekFramework::AppEngine {

class EngineLoop;

// The registry of engine loops; a loop's id is its index. Loops are only ever appended. The loop driver
// runs one pass of a loop with Execute; everything here is main-thread only.
class EngineLoopManager {
public:
    static int AddNewEngineLoop();
    // Ids outside 0..LoopsCount()-1 raise ArgumentOutOfRangeException.
    static EngineLoop& GetEngineLoop(int loopType);
    static int LoopsCount();
    static void Execute(int loopType);
    // Applies every loop's pending joins and leaves without calling any action.
    static void Refresh();
    static bool CheckInit() { return true; }

    // Forgets every loop, for tests. Behaviours still alive are in no loop afterwards.
    static void Reset();

private:
    static std::vector<std::unique_ptr<EngineLoop>>& Loops();
};

}  // namespace Basement::ZuvekFramework::AppEngine
