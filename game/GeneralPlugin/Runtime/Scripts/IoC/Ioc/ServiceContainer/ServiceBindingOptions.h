#pragma once

namespace Modules::General::Ioc {

// Options of one binding between a registration and a contract; tested as bit flags, and only
// Exclusive (bit 0) has a meaning: the contract then accepts no other registration.
enum class ServiceBindingOptions { None = 0, Default = 0, Exclusive = 1 };

constexpr bool HasFlag(ServiceBindingOptions options, ServiceBindingOptions flag) noexcept {
    return (static_cast<int>(options) & static_cast<int>(flag)) != 0;
}

}  // namespace Modules::General::Ioc
