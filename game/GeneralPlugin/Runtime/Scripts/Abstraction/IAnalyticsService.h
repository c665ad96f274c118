/*
 * Joins start-up through IInitializable with the plain calls for events, conversions, impressions
 * and user properties, so a back-end can be started in a group and then fed with data. It has no
 * typed calls, so a typed event has to be turned into a name and parameters before it is sent
 * here. The four sending bases use different method names, which is why no using-declarations are
 * needed.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IConversionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IImpressionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IInitializable.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IUserPropertySetter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/InstallData.h"

namespace Modules::General::Abstraction {

// One analytics back-end.
class IAnalyticsService : public virtual IInitializable,
                          public virtual IEventLogger,
                          public virtual IConversionEventLogger,
                          public virtual IImpressionEventLogger,
                          public virtual IUserPropertySetter {
public:
    virtual bool IsAsyncWorkAvailable() const = 0;
    virtual void SetDeviceId(const std::string& userId) = 0;
    virtual void SetInstallData(const InstallData& data) = 0;
};

}  // namespace Modules::General::Abstraction

// Names the same five bases as the class declaration; a change to one list needs the same change
// in the other.
ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAnalyticsService, "Modules.General.Abstraction",
                     "IAnalyticsService", Modules::General::Abstraction::IInitializable,
                     Modules::General::Abstraction::IEventLogger,
                     Modules::General::Abstraction::IConversionEventLogger,
                     Modules::General::Abstraction::IImpressionEventLogger,
                     Modules::General::Abstraction::IUserPropertySetter);
