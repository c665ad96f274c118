#pragma once

#include <string>

#include "engine/base/Type.h"
#include "engine/scene/ComponentT.h"

// The local player's country as the maker's library reported it: a constant on every device.
class ZkCountryCodeRegister final : public engine::ComponentT<ZkCountryCodeRegister> {
public:
    static std::string LocalPlayerCountryCode() { return "BY"; }
};

ENGINE_REGISTER_TYPE(ZkCountryCodeRegister, "", "ZkCountryCodeRegister");
