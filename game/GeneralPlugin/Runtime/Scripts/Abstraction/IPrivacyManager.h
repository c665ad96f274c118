#pragma once

#include "engine/base/Type.h"

namespace Modules::General::Abstraction {

// Marker of the privacy (consent) module.
class IPrivacyManager {
public:
    virtual ~IPrivacyManager() = default;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IPrivacyManager, "Modules.General.Abstraction",
                     "IPrivacyManager");
