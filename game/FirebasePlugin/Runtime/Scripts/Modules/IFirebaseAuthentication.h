#pragma once

#include <functional>
#include <string>

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// Signing in to the vendor's service.
class IFirebaseAuthentication : public IFirebaseModule {
public:
    virtual bool IsLoggedIn() const = 0;
    virtual void SignIn(const std::string& token, std::function<void(bool)> callback) = 0;
};

}  // namespace Modules::Firebase
