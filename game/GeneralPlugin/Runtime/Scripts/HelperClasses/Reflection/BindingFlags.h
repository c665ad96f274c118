#pragma once

namespace Modules::General::Reflection {

// Which registered members a lookup sees, with the values the SDK's callers pass.
enum class BindingFlags : int {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// The lookups of members by object: instance members (52) with an object, static ones (56) without.
constexpr BindingFlags InstanceMembers =
    BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
constexpr BindingFlags StaticMembers = BindingFlags::Static | BindingFlags::Public | BindingFlags::NonPublic;

enum class MemberAccess { Public, NonPublic };

}  // namespace Modules::General::Reflection
