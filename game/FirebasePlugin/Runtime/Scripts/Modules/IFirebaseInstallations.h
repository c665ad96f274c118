#pragma once

#include <functional>
#include <string>

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// The installation id of the SDK.
class IFirebaseInstallations : public IFirebaseModule {
public:
    virtual void FetchInstanceId(std::function<void(const std::string&)> callback) = 0;
};

}  // namespace Modules::Firebase
