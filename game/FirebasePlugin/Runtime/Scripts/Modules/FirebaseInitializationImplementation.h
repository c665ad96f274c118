#pragma once

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseInitialization.h"

namespace Modules::Firebase {

// The SDK's dependency check, run first and alone; its answer is taken on the main thread. A failed
// check is logged and the start goes on.
class FirebaseInitializationImplementation : public IFirebaseInitialization {
public:
    int InitializationPriority() const override { return 100; }
    void Initialize(const std::shared_ptr<ZkFirebaseSettings>& settings, std::function<void()> done) override;
};

}  // namespace Modules::Firebase
