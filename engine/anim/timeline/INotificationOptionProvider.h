#pragma once

#include <cstdint>

namespace engine {

// How a marker's notification is delivered (flags).
enum class NotificationFlags : std::uint8_t {
    None = 0,
    // Fired once when playback starts after the marker's time.
    Retroactive = 1 << 0,
    // Fired at most once per build of the graph, however often the playhead passes it.
    TriggerOnce = 1 << 1,
};
constexpr bool HasFlag(NotificationFlags set, NotificationFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}
constexpr NotificationFlags operator|(NotificationFlags a, NotificationFlags b) {
    return static_cast<NotificationFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// Implemented by notifications that want delivery options other than the default.
class INotificationOptionProvider {
public:
    virtual ~INotificationOptionProvider() = default;
    virtual NotificationFlags Flags() const = 0;
};

}  // namespace engine
