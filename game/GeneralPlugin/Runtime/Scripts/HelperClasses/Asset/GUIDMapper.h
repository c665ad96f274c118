#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Modules::General::HelperClasses {

// Maps the editor's asset ids (GUIDs) to project paths, from the streaming-assets file "guids" (a
// JSON object of strings), read once on first use. A missing, unreadable or malformed file leaves
// the map empty for the rest of the run. Main thread.
class GUIDMapper {
public:
    static constexpr std::string_view MappingFileName = "guids";

    static void Parse();
    static void RuntimeInitialize();
    // The project path, or none (logged at the info level) for an id the map lacks.
    static std::optional<std::string> GUIDToAssetPath(std::string_view guid);

    static std::size_t Count() { return guidMap.size(); }
    // Forgets the map so the next lookup reads the file again (tests).
    static void Reset();

private:
    static bool ReadMappingText(const std::string& path, std::string& text);

    static inline std::unordered_map<std::string, std::string> guidMap;
    static inline bool isParse = false;
};

}  // namespace Modules::General::HelperClasses
