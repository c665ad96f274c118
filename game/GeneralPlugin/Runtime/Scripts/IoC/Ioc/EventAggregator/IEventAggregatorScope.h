#pragma once

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/EventAggregator/ISubscribersCollection.h"
#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/IDisposable.h"

namespace Modules::General::Ioc {

// Subscriptions made through the scope, dropped together when it is disposed.
class IEventAggregatorScope : public ISubscribersCollection, public IDisposable {};

}  // namespace Modules::General::Ioc
