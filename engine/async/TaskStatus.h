#pragma once

#include <cstdint>

namespace engine {

// Where a task or completion source stands: pending until a result is set, then succeeded,
// faulted (an error other than cancellation) or canceled (an OperationCanceledException).
enum class TaskStatus : std::uint8_t { Pending, Succeeded, Faulted, Canceled };

}  // namespace engine
