/*
 * Takes a list of analytics back-ends and offers one set of calls for sending events, conversions,
 * impressions and user properties to them. It accepts typed variants next to the plain ones,
 * whereas an IAnalyticsService has only the plain calls. Unlike IAnalyticsManager it leaves out
 * the two IMultipleTyped interfaces, and it adds start-up and the lookup of a single back-end by
 * type.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IConversionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IImpressionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializationResultNotifier.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedConversionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedImpressionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedUserPropertySetter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IUserPropertySetter.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/TypeOf.h"

namespace Modules::General::Abstraction {

class IAnalyticsService;

// The fan-out of analytics to the available back-ends.
class IAnalyticsProcessor : public virtual IInitializationResultNotifier,
                            public virtual IEventLogger,
                            public virtual ITypedEventLogger,
                            public virtual IConversionEventLogger,
                            public virtual ITypedConversionEventLogger,
                            public virtual IImpressionEventLogger,
                            public virtual ITypedImpressionEventLogger,
                            public virtual IUserPropertySetter,
                            public virtual ITypedUserPropertySetter {
public:
    using IConversionEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IImpressionEventLogger::SendImpressionEvent;
    using ITypedConversionEventLogger::SendConversionEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedImpressionEventLogger::SendImpressionEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;

    // Returns nothing; the status comes through the inherited OnInitialized event. Subscribing
    // before this call also catches a status that is raised while it runs.
    virtual void Initialize(const std::vector<std::shared_ptr<IAnalyticsService>>& analyticsServices) = 0;
    // The available back-end of exactly that type, or nullptr.
    virtual std::shared_ptr<IAnalyticsService> GetService(Ioc::Type serviceType) = 0;
    // Typed form of the lookup: T becomes an Ioc::Type key for the virtual overload, and the
    // result is cast back to T. The key has to be the back-end's own type, since an interface it
    // implements does not match.
    template <class T>
    std::shared_ptr<T> GetService() {
        // The result shares ownership with the pointer that was found. IAnalyticsService is only
        // forward-declared here, so code that uses the template must include its header for the
        // cast to compile.
        return std::dynamic_pointer_cast<T>(GetService(Ioc::TypeOf<T>()));
    }
    // Asks about the type key alone and makes no cast, while GetService<T> can also return nullptr
    // because the cast fails.
    template <class T>
    bool HasService() {
        return HasService(Ioc::TypeOf<T>());
    }
    // An override of this overload hides the HasService template in the overriding class, so that
    // class needs a using-declaration if callers use the template through it.
    virtual bool HasService(Ioc::Type serviceType) = 0;
};

}  // namespace Modules::General::Abstraction

// Lists the same nine bases as the class declaration; keep the two lists in step.
ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAnalyticsProcessor, "Modules.General.Abstraction",
                     "IAnalyticsProcessor", Modules::General::Abstraction::IInitializationResultNotifier,
                     Modules::General::Abstraction::IEventLogger,
                     Modules::General::Abstraction::ITypedEventLogger,
                     Modules::General::Abstraction::IConversionEventLogger,
                     Modules::General::Abstraction::ITypedConversionEventLogger,
                     Modules::General::Abstraction::IImpressionEventLogger,
                     Modules::General::Abstraction::ITypedImpressionEventLogger,
                     Modules::General::Abstraction::IUserPropertySetter,
                     Modules::General::Abstraction::ITypedUserPropertySetter);
