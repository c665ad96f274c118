#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/HttpPlugin/Runtime/Abstractions/IHttpDownloadFileRequest.h"
#include "game/HttpPlugin/Runtime/HttpEntityTag.h"

namespace Http {

struct HttpDownloadFileRequestExtensions {
    // "If-None-Match" with the tag (quoted when bare); a missing or empty tag sets nothing.
    static std::shared_ptr<IHttpDownloadFileRequest> IfNonMatch(
        std::shared_ptr<IHttpDownloadFileRequest> request, const std::optional<std::string>& entityTag) {
        if (entityTag && !entityTag->empty()) {
            request->Headers().Set("If-None-Match", HttpEntityTag::ForRequest(*entityTag));
        }
        return request;
    }
};

}  // namespace Http
