#pragma once

#include "engine/base/DateTime.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IServerTimeChecker.h"

namespace TobbleTestSupport {

// The server's clock: the date the test sets (it does not move by itself).
class StandInServerClock final : public Modules::General::Abstraction::IServerTimeChecker {
public:
    explicit StandInServerClock(engine::DateTime start) : now(start) {}

    engine::DateTime CheckedDate() override { return now; }

    engine::DateTime now;
};

}  // namespace TobbleTestSupport
