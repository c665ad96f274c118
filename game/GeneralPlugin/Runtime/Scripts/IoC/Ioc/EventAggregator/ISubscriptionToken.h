#pragma once

namespace Modules::General::Ioc {

// The handle a subscription returns; give it back to unsubscribe.
class ISubscriptionToken {
public:
    virtual ~ISubscriptionToken() = default;
};

}  // namespace Modules::General::Ioc
