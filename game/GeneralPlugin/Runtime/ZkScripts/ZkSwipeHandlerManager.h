#pragma once

#include <string>

// Native swipe history; Android reports none.
class ZkSwipeHandlerManager {
public:
    static void Update() {}
    static std::string PopHistory() { return {}; }
};
