#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// The current date corrected by the server's clock, never earlier than the last one it gave.
class IServerTimeChecker {
public:
    virtual ~IServerTimeChecker() = default;

    virtual engine::DateTime CheckedDate() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IServerTimeChecker, "Modules.General.Abstraction",
                     "IServerTimeChecker");
