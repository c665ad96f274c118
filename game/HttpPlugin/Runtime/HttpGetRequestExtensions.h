#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpGetRequest.h"
#include "game/HttpPlugin/Runtime/HttpEntityTag.h"

namespace Http {

struct HttpGetRequestExtensions {
    // "If-None-Match" is always set: the tag quoted (HttpEntityTag), or "" for a missing tag, which
    // matches nothing.
    static std::shared_ptr<IHttpGetRequest> IfNonMatch(std::shared_ptr<IHttpGetRequest> request,
                                                       const std::optional<std::string>& entityTag) {
        request->Headers().Set("If-None-Match", HttpEntityTag::ForRequest(entityTag.value_or("")));
        return request;
    }
};

}  // namespace Http
