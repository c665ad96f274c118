#pragma once

#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/HttpHeaders.h"

namespace Http {

class IHttpClient;

// What every request kind has: the client that made it, its own headers, its query parameters and
// its complete URL without the query.
class IHttpRequestBase {
public:
    virtual ~IHttpRequestBase() = default;

    virtual IHttpClient& HttpClient() = 0;
    virtual HttpDictionary& Headers() = 0;
    virtual HttpDictionary& Parameters() = 0;
    virtual const std::string& Url() const = 0;
};

}  // namespace Http
