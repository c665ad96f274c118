#pragma once

#include "game/HttpPlugin/Runtime/Abstractions/IHttpOperation.h"

namespace Http {

// Marks the decorators (retries, reachability wait) around an operation.
template <class T>
class IHttpPolicy : public IHttpOperation<T> {};

}  // namespace Http
