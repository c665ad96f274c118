#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Http {

// What the queue reports for one download: the code, the saved path (200 only) and the entity tag
// (200 and 304 only).
struct DownloadFileResponse {
    std::int32_t ResponseCode = 0;
    std::optional<std::string> Path;
    std::optional<std::string> ETag;
};

}  // namespace Http
