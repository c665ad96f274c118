#pragma once

#include <memory>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/HttpHeaders.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpDownloadFileRequest.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpGetRequest.h"
#include "game/HttpPlugin/Runtime/Abstractions/IHttpPostRequest.h"

namespace Http {

// Hands out requests; nothing is sent until a request's SendAsync. The client's headers go out with
// every request it made.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    virtual HttpDictionary& Headers() = 0;
    virtual std::shared_ptr<IHttpGetRequest> Get(const std::string& url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(const std::string& url, const std::string& postData) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(const std::string& url,
                                                                   const std::string& outputPath) = 0;
};

}  // namespace Http
