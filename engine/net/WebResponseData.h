#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a finished web request reports. Filled by the transport's worker thread, read by the
// request's owner once the request is done.
struct WebResponseData {
    // HTTP status, or 0 when no usable response arrived (transport error, time-out, abort).
    std::int32_t responseCode = 0;
    bool networkError = false;
    bool httpError = false;
    // The transport's failure text, or the status line of an HTTP error; empty on success.
    std::string error;
    // Response headers in arrival order; a repeated name is merged into one entry.
    std::vector<std::pair<std::string, std::string>> headers;
    // The body when it is kept in memory.
    std::string body;
};

}  // namespace engine
