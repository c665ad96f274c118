#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Http {

// Something that sends and answers with a response of type T: a request or a decorator around one.
template <class T>
class IHttpOperation {
public:
    using ResponseType = T;

    virtual ~IHttpOperation() = default;

    virtual engine::Task<std::shared_ptr<T>> SendAsync(engine::CancellationToken cancellationToken) = 0;
};

}  // namespace Http
