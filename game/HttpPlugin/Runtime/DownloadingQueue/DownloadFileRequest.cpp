/*
 * Ties the caller's token to the request's completion when the request is built.
 */
#include "game/HttpPlugin/Runtime/DownloadingQueue/DownloadFileRequest.h"

namespace Http {

DownloadFileRequest::DownloadFileRequest(std::string requestUrl, std::string targetPath,
                                         std::optional<std::string> heldTag, engine::CancellationToken token)
    : url(std::move(requestUrl)),
      path(std::move(targetPath)),
      eTag(std::move(heldTag)),
      cancellationToken(std::move(token)) {
    if (this->cancellationToken.CanBeCanceled()) {
        // The callback captures a copy of the completion source, not this, so it never touches a
        // request object that may be gone.
        auto source = completion;
        registration = this->cancellationToken.Register([source] { source.TrySetCanceled(); });
    }
}

}  // namespace Http
