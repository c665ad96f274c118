#pragma once

#include <string>
#include <string_view>

namespace engine {

// URL helpers of the web-request facility: which requests are local file reads, and how the
// streaming-asset URLs the game builds ("jar:file://..." on the phone) map onto desktop files.
class WebUrl {
public:
    // "jar:file:<rest>" becomes "file:<rest>", with an archive separator "!/" read as a folder
    // separator (desktop streaming assets live in a folder, not in a package). Anything else is
    // returned unchanged, so a jar URL over another scheme is refused like any unknown scheme.
    static std::string MapStreamingAssetUrl(std::string_view url);

    // Whether the URL uses the "file" scheme (letter case ignored).
    static bool IsFileUrl(std::string_view url);

    // The local path a file URL names: the text after "file://" ("localhost" as host dropped), or
    // after "file:" for the one-slash form. Query and fragment are not split off: paths are taken
    // as the game writes them.
    static std::string FilePath(std::string_view fileUrl);

    // %XX sequences decoded; malformed ones kept as they stand.
    static std::string PercentDecode(std::string_view text);
};

}  // namespace engine
