#pragma once

namespace Modules::General::Obsolete {

// Lets components of pooled objects hear the older pool's events.
class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

}  // namespace Modules::General::Obsolete
