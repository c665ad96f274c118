#pragma once

#include "game/Scripts/Basement/ZuvekFramework/Futures/IFuture.h"

namespace Basement::ZuvekFramework::Futures::Util {

// Something futures can be added to.
class IFutureContainer {
public:
    virtual ~IFutureContainer() = default;
    virtual void AddFuture(IFuturePtr future) = 0;
};

// A future that is also a container of futures (the groups).
class IFutureCollection : public virtual IFuture, public IFutureContainer {};

}  // namespace Basement::ZuvekFramework::Futures::Util
