#pragma once

namespace Modules::General::Ioc {

// What a resolution plan node does: a lifetime wrapper (the first three) or a way of producing.
enum class CallSiteKind {
    Transient = 0,
    Scope = 1,
    Singleton = 2,
    Activator = 3,
    Constructor = 4,
    Constant = 5,
    Factory = 6
};

}  // namespace Modules::General::Ioc
