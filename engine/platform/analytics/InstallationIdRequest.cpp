/*
 * Hands one asynchronous answer from the completing thread to polling callers.
 */
#include "engine/platform/analytics/InstallationIdRequest.h"

namespace engine {

bool InstallationIdRequest::IsCompleted() const {
    std::lock_guard lock(_mutex);
    return _completed;
}

std::optional<std::string> InstallationIdRequest::Id() const {
    std::lock_guard lock(_mutex);
    return _id;
}

void InstallationIdRequest::Complete(std::optional<std::string> id) {
    // Flag and id change under one lock, so a caller that sees completion also finds the final id.
    std::lock_guard lock(_mutex);
    _completed = true;
    _id = std::move(id);
}

}  // namespace engine
