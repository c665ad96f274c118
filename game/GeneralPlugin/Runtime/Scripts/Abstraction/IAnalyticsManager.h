/*
 * Merges ten narrow interfaces for events, conversions, impressions and user properties into one
 * type, and adds no method of its own. The using-declarations are needed because several bases
 * declare the same name: C++ looks a name up before it picks an overload, so without them a call
 * to SendEvent on this type would be ambiguous. The bases are inherited virtually, so a class that
 * also reaches IEventLogger through another virtual path still has a single IEventLogger
 * subobject.
 */
#pragma once

#include "engine/base/Type.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IConversionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IImpressionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IMultipleTypedEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IMultipleTypedUserPropertySetter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedConversionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedImpressionEventLogger.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/ITypedUserPropertySetter.h"
#include "game/GeneralPlugin/Runtime/Scripts/Abstraction/IUserPropertySetter.h"

namespace Modules::General::Abstraction {

// The facade game and SDK code send analytics through: every logger contract and nothing else.
class IAnalyticsManager : public virtual IEventLogger,
                          public virtual ITypedEventLogger,
                          public virtual IMultipleTypedEventLogger,
                          public virtual IConversionEventLogger,
                          public virtual ITypedConversionEventLogger,
                          public virtual IImpressionEventLogger,
                          public virtual ITypedImpressionEventLogger,
                          public virtual IUserPropertySetter,
                          public virtual ITypedUserPropertySetter,
                          public virtual IMultipleTypedUserPropertySetter {
public:
    using IConversionEventLogger::SendConversionEvent;
    using IEventLogger::SendEvent;
    using IImpressionEventLogger::SendImpressionEvent;
    using IMultipleTypedEventLogger::SendEvent;
    using IMultipleTypedUserPropertySetter::SetUserProperty;
    using ITypedConversionEventLogger::SendConversionEvent;
    using ITypedEventLogger::SendEvent;
    using ITypedImpressionEventLogger::SendImpressionEvent;
    using ITypedUserPropertySetter::SetUserProperty;
    using IUserPropertySetter::SetUserProperty;
};

}  // namespace Modules::General::Abstraction

// Repeats the ten bases of the class declaration in the same order. When a base is added or
// removed, change this list too, and add or drop the matching using-declaration, so that the
// registered bases and the real ones stay in step. The registration stands outside the namespace
// and therefore spells each name out in full.
ENGINE_REGISTER_TYPE(Modules::General::Abstraction::IAnalyticsManager, "Modules.General.Abstraction",
                     "IAnalyticsManager", Modules::General::Abstraction::IEventLogger,
                     Modules::General::Abstraction::ITypedEventLogger,
                     Modules::General::Abstraction::IMultipleTypedEventLogger,
                     Modules::General::Abstraction::IConversionEventLogger,
                     Modules::General::Abstraction::ITypedConversionEventLogger,
                     Modules::General::Abstraction::IImpressionEventLogger,
                     Modules::General::Abstraction::ITypedImpressionEventLogger,
                     Modules::General::Abstraction::IUserPropertySetter,
                     Modules::General::Abstraction::ITypedUserPropertySetter,
                     Modules::General::Abstraction::IMultipleTypedUserPropertySetter);
