#pragma once

#include <cstdio>
#include <cstdlib>

// ENGINE_ASSERT(cond, message): an engine invariant. On in the dev and asan presets (NDEBUG not
// defined) and wherever TOBBLE_VALIDATE is defined; compiled out in release. A failed check prints
// the condition, the message and the place to stderr and aborts: a broken invariant is an engine
// fault, never something a caller can handle.
#if !defined(NDEBUG) || defined(TOBBLE_VALIDATE)
#define ENGINE_ASSERTS_ON 1
#define ENGINE_ASSERT(cond, message)                                            \
    do {                                                                        \
        if (!(cond)) [[unlikely]] {                                             \
            ::engine::detail::AssertFailed(#cond, message, __FILE__, __LINE__); \
        }                                                                       \
    } while (false)
#else
#define ENGINE_ASSERTS_ON 0
#define ENGINE_ASSERT(cond, message) \
    do {                             \
        (void)sizeof(cond);          \
    } while (false)
#endif

namespace engine::detail {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file,
                                      int line) noexcept {
    std::fprintf(stderr, "%s:%d: engine invariant failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
