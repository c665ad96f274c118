#pragma once

#include <unordered_map>

#include "game/GeneralPlugin/Runtime/Scripts/IoC/Ioc/ServiceContainer/Type.h"

namespace Modules::General::Ioc {

// The implementation types whose plans are being built in one resolution; meeting one again is a
// circular dependency.
class CallSiteChain {
public:
    // InvalidOperationException naming the path when the type is already in the chain.
    void Add(Type type);
    bool Remove(Type type);

private:
    int order = 0;
    std::unordered_map<Type, int> services;
};

}  // namespace Modules::General::Ioc
