/*
 * Tests a registered member against lookup flags and runs its type-erased accessors, throwing when
 * the accessor is absent.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Reflection/MemberInfo.h"

#include "engine/base/Exceptions.h"

namespace Modules::General::Reflection {

bool MemberInfo::Matches(BindingFlags flags) const {
    const bool scope = HasFlag(flags, _static ? BindingFlags::Static : BindingFlags::Instance);
    const bool visibility = HasFlag(flags, IsPublic() ? BindingFlags::Public : BindingFlags::NonPublic);
    // Both halves must match: a public instance member passes 52 (4 + 16 + 32), but 48 names
    // neither Instance nor Static and matches nothing.
    return scope && visibility;
}

std::any MemberInfo::GetValue(const Ioc::AnyPtr& object) const {
    if (!getter) {
        throw engine::ArgumentException("Property get method not found.");
    }
    return getter(object);
}

void MemberInfo::SetValue(const Ioc::AnyPtr& object, const std::any& value) const {
    if (!setter) {
        throw engine::ArgumentException("Property set method not found.");
    }
    setter(object, value);
}

}  // namespace Modules::General::Reflection
