#pragma once

#include <memory>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpOperation.h"

namespace Http {

struct HttpOperationExtensions {
    // Sends with the empty token (never cancelled).
    template <class T>
    static engine::Task<std::shared_ptr<T>> SendAsync(IHttpOperation<T>& operation) {
        return operation.SendAsync(engine::CancellationToken::None());
    }
};

}  // namespace Http
