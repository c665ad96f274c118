/*
 * Declares a second sample contract, shaped like IServiceA but a separate type for separate
 * lookup.
 */
#pragma once

#include "engine/base/Type.h"

namespace InitializationQueueSample {

class IServiceB {
public:
    virtual ~IServiceB() = default;
    virtual void Test() = 0;
};

}  // namespace InitializationQueueSample

ENGINE_REGISTER_TYPE(InitializationQueueSample::IServiceB, "InitializationQueueSample", "IServiceB");
