/*
 * Pure string rules that cut a project path down to a name or resource path, or build a streaming
 * file path and its URL. An empty result from AfterMarker tells callers that the path lies outside
 * the folder.
 */
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/Asset/AssetPaths.h"

#include "game/GeneralPlugin/Runtime/Scripts/Utilities/PathUtils.h"

namespace Modules::General::HelperClasses::detail {

using Utilities::PathUtils;

std::string AssetPaths::NameOf(std::string_view path) {
    const std::string stem = PathUtils::RemovePathExtension(path);
    // For "UI/Icon.png" the stem is "UI/Icon" and the slash is at 2, so the name starts at 3:
    // "Icon".
    const std::size_t slash = stem.rfind('/');
    return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

std::string AssetPaths::AfterMarker(std::string_view path, std::string_view folder) {
    const std::size_t found = path.find(folder);
    return found == std::string_view::npos ? std::string() : std::string(path.substr(found + folder.size()));
}

std::string AssetPaths::ResourcePathOf(std::string_view relative) {
    return PathUtils::RemovePathExtension(relative);
}

std::string AssetPaths::StreamingPathOf(std::string_view relative) {
    return PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), relative);
}

std::string AssetPaths::WwwUrlOf(std::string_view streamingPath) {
    // An empty path stays empty instead of becoming a bare prefix.
    return streamingPath.empty()
               ? std::string()
               : PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(streamingPath));
}

}  // namespace Modules::General::HelperClasses::detail
