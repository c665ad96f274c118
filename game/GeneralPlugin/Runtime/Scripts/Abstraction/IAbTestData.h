#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Marker of every A/B data class.
class IAbTestData {
public:
    virtual ~IAbTestData() = default;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAbTestData, "Modules.General.Abstraction",
                     "IAbTestData");
