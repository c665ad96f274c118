#pragma once

#include <optional>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpResponse.h"

namespace Http {

// The answer to a file download: the entity tag and the path the body was written to (reported
// even when the file was deleted again).
class IHttpDownloadFileResponse : public IHttpResponse {
public:
    virtual std::optional<std::string> ETag() const = 0;
    virtual const std::string& OutputPath() const = 0;
};

}  // namespace Http
