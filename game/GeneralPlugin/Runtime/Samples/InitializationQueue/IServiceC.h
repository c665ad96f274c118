/*
 * Declares a sample contract whose implementer reports an object name without changing its own
 * state.
 */
#pragma once

#include <string>

#include "engine/base/Type.h"

namespace InitializationQueueSample {

class IServiceC {
public:
    virtual ~IServiceC() = default;
    virtual std::string ObjectName() const = 0;
};

}  // namespace InitializationQueueSample

ENGINE_REGISTER_TYPE(InitializationQueueSample::IServiceC, "InitializationQueueSample", "IServiceC");
