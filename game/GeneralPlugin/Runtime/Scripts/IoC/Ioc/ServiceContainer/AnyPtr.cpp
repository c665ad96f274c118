#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/AnyPtr.h"

#include <cxxabi.h>

namespace Modules::General::Ioc::detail {

// Both types are known only at run time, so this goes through the Itanium C++ ABI entry points the
// compiler itself uses: the upcast search of exception matching (a public unambiguous base of the
// static type, virtual bases included), then the dynamic_cast runtime for down- and cross-casts
// within the complete object.
void* DynamicCast(void* object, const std::type_info& from, const std::type_info& to) noexcept {
    const auto* source = dynamic_cast<const abi::__class_type_info*>(&from);
    const auto* target = dynamic_cast<const abi::__class_type_info*>(&to);
    if (object == nullptr || source == nullptr || target == nullptr) {
        return nullptr;
    }
    void* adjusted = object;
    if (from.__do_upcast(target, &adjusted)) {
        return adjusted;
    }
    constexpr std::ptrdiff_t unknownRelation = -1;
    return abi::__dynamic_cast(object, source, target, unknownRelation);
}

}  // namespace Modules::General::Ioc::detail
