#pragma once

#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpPostResponse.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpRequest.h"

namespace Http {

// A POST of text (sent as its UTF-8 bytes).
class IHttpPostRequest : public IHttpRequest<IHttpPostResponse> {
public:
    virtual const std::string& PostData() const = 0;
    virtual void SetPostData(std::string value) = 0;
};

}  // namespace Http
