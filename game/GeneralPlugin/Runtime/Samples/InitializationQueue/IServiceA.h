/*
 * Declares a sample contract with a single call, implemented by both ServiceA and its mock.
 */
#pragma once

#include "engine/base/Type.h"

namespace InitializationQueueSample {

class IServiceA {
public:
    virtual ~IServiceA() = default;
    virtual void Test() = 0;
};

}  // namespace InitializationQueueSample

ENGINE_REGISTER_TYPE(InitializationQueueSample::IServiceA, "InitializationQueueSample", "IServiceA");
