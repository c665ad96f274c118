#pragma once

#include <string>
#include <string_view>

namespace Modules::General::HelperClasses::detail {

// The path rules the asset classes share.
struct AssetPaths {
    // After the last '/' of the path without its extension ("" when the path ends with '/').
    static std::string NameOf(std::string_view path);
    // The part after the first `folder` marker, or "" without one.
    static std::string AfterMarker(std::string_view path, std::string_view folder);
    static std::string ResourcePathOf(std::string_view relative);
    static std::string StreamingPathOf(std::string_view relative);
    static std::string WwwUrlOf(std::string_view streamingPath);
};

}  // namespace Modules::General::HelperClasses::detail
