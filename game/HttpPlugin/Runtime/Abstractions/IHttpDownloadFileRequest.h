#pragma once

#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpDownloadFileResponse.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpRequest.h"

namespace Http {

// A GET whose body is written straight into the file at OutputPath.
class IHttpDownloadFileRequest : public IHttpRequest<IHttpDownloadFileResponse> {
public:
    virtual const std::string& OutputPath() const = 0;
};

}  // namespace Http
