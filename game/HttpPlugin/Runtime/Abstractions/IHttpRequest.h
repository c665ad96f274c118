#pragma once

#include "game/HttpPlugin/Runtime/Abstractions/IHttpOperation.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpRequestBase.h"

namespace Http {

// A request whose answer is a T.
template <class T>
class IHttpRequest : public IHttpRequestBase, public IHttpOperation<T> {};

}  // namespace Http
