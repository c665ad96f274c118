#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A cheap identity for names that are compared often (notification ids): a 32-bit hash of a
// text, or a number given directly. The empty id is 0.
struct PropertyName {
    std::int32_t id = 0;

    constexpr PropertyName() = default;
    constexpr explicit PropertyName(std::int32_t value) : id(value) {}
    explicit PropertyName(std::string_view name);

    bool IsEmpty() const noexcept { return id == 0; }
    friend constexpr bool operator==(PropertyName, PropertyName) = default;
};

}  // namespace engine
