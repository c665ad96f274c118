#pragma once

#include <cstdint>

#include "game/HttpPlugin/Runtime/Abstractions/HttpHeaders.h"

namespace Http {

// The status code and the headers of an answer. A code below 100 means no answer arrived.
class IHttpResponse {
public:
    virtual ~IHttpResponse() = default;

    virtual std::int32_t ResponseCode() const = 0;
    virtual const HttpDictionary& Headers() const = 0;
};

}  // namespace Http
