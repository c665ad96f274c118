#pragma once

#include <atomic>

namespace engine {

// The engine's own usage-analytics switch. The desktop build reports nothing; the switch is kept
// so the game can turn it on after consent, as it does on the phone.
class UsageAnalytics {
public:
    static bool IsEnabled() noexcept { return _enabled.load(); }
    static void SetEnabled(bool enabled) noexcept { _enabled.store(enabled); }

private:
    static inline std::atomic<bool> _enabled{false};
};

}  // namespace engine
