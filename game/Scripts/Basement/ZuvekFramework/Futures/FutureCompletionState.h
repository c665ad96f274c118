#pragma once

#include <cstdint>

namespace Basement::ZuvekFramework::Futures {

// Which finish a completion listener wants.
enum class FutureCompletionState : std::int32_t { Done = 0, Cancelled = 1, Both = 2 };

}  // namespace Basement::ZuvekFramework::Futures
