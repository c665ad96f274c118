#pragma once

#include <optional>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpResponse.h"
#include "game/HttpPlugin/Runtime/WebHttpClient.h"

namespace Http {

struct HttpResponseExtensions {
    // The header's value, names matched without regard to letter case.
    static std::optional<std::string> GetHeader(const IHttpResponse& response, const std::string& key) {
        return WebHttpClient::FindHeader(response.Headers(), key);
    }
};

}  // namespace Http
