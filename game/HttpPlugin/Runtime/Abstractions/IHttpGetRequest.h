/*
 * Fixes the answer type of a request to IHttpGetResponse and adds no members.
 */
#pragma once

#include "game/HttpPlugin/Runtime/Abstractions/IHttpGetResponse.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpRequest.h"

namespace Http {

class IHttpGetRequest : public IHttpRequest<IHttpGetResponse> {};

}  // namespace Http
