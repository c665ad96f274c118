#pragma once

#include "engine/base/Event.h"
#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InitializationStatus.h"

namespace Modules::General::Abstraction {

// An analytics or ad back-end started as part of a group by a services initializer.
class IInitializable {
public:
    virtual ~IInitializable() = default;

    virtual engine::Event<IInitializable&, InitializationStatus>& OnServiceInitialized() = 0;
    virtual bool IsAsyncInitializationEnabled() const = 0;
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;
};

}  // namespace Modules::General::Abstraction

ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IInitializable, "Modules.General.Abstraction",
                     "IInitializable");
