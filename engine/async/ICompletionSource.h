#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/async/TaskStatus.h"

namespace engine {

// The contract of a reusable (pooled) completion source. Each use is named by a version token;
// a call with the token of an earlier use is refused, so a stale awaiter cannot read a later
// result. A continuation is a plain function with a state pointer, so arming a source allocates
// nothing. See CompletionCore for the usual implementation and Tasks::FromSource for awaiting one.
template <class T>
class ICompletionSource {
public:
    virtual ~ICompletionSource() = default;
    virtual TaskStatus GetStatus(std::uint16_t token) = 0;
    virtual TaskStatus UnsafeGetStatus() = 0;
    virtual void OnCompleted(void (*continuation)(void*), void* state, std::uint16_t token) = 0;
    // The result for the token; rethrows the stored error. Sources that pool themselves return to
    // their pool here.
    virtual std::conditional_t<std::is_void_v<T>, void, T> GetResult(std::uint16_t token) = 0;
};

}  // namespace engine
