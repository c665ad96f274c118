#pragma once

#include <functional>
#include <memory>

namespace Modules::Firebase {
class ZkFirebaseSettings;
}

namespace Modules::Firebase {

// One feature of the analytics SDK, started in priority groups (highest first).
class IFirebaseModule {
public:
    virtual ~IFirebaseModule() = default;
    virtual int InitializationPriority() const = 0;
    // Starts the feature and calls done once it has started (at once when there is nothing to do).
    virtual void Initialize(const std::shared_ptr<ZkFirebaseSettings>& settings,
                            std::function<void()> done) = 0;
};

}  // namespace Modules::Firebase
