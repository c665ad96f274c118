#pragma once

#include <optional>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpResponse.h"

namespace Http {

// The answer to a POST: the entity tag (header "ETag", nothing when absent) and the body text.
class IHttpPostResponse : public IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& Body() const = 0;
};

}  // namespace Http
