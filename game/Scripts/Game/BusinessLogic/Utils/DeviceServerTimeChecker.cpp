/*
 * Reads the device clock and compares it with the remembered answer under one lock, so concurrent
 * callers cannot make the time go back.
 */
#include "game/Scripts/Game/BusinessLogic/Utils/DeviceServerTimeChecker.h"

namespace Game::BusinessLogic::Utils {

engine::DateTime DeviceServerTimeChecker::CheckedDate() {
    const std::lock_guard<std::mutex> guard(lock);
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (last.Ticks() == 0 || last < now) {
        last = now;
    }
    return last;
}

}  // namespace Game::BusinessLogic::Utils
