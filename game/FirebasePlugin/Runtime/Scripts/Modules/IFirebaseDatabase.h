#pragma once

#include <functional>
#include <string>

#include "game/FirebasePlugin/Runtime/Scripts/Modules/IFirebaseModule.h"

namespace Modules::Firebase {

// The user's data kept at the vendor.
class IFirebaseDatabase : public IFirebaseModule {
public:
    virtual void SetUserData(const std::string& data, std::function<void(bool)> callback) = 0;
    virtual void GetUserData(std::function<void(const std::string&)> callback) = 0;
};

}  // namespace Modules::Firebase
