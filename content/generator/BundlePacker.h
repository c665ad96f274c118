#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundles/BundleHash.h"

namespace Content {

// One packed bundle as the content server publishes it.
struct PackedBundle {
    std::string name;
    std::vector<std::string> dependencies;
    std::vector<std::uint8_t> bytes;
    engine::BundleHash hash;
    std::uint32_t crc = 0;

    // "<name>_<32 hex digits>", the file a hashed request asks for.
    std::string HashedName() const { return name + "_" + hash.ToString(); }
};

struct PackedContent {
    std::vector<PackedBundle> bundles;
    std::vector<std::uint8_t> manifest;
};

// The downloadable bundles described by <source>/bundles.json:
//   {"bundles": [{"name": "defaultarena", "folder": "defaultarena", "dependencies": ["shared"],
//                 "pictures": {"preview.png": "ArenaPreview"}}, ...]}
// Each bundle holds every file under its folder (paths relative to it, "/"-separated, in byte
// order) and the pictures the packer paints by name. The same input gives the same bytes. A bad
// description (an invalid or repeated name, an unknown dependency or picture, a cycle, an entry
// path the container refuses) throws std::runtime_error naming it.
class BundlePacker {
public:
    static PackedContent Pack(const std::filesystem::path& source);

    // Writes <output>/<manifestName> and, per bundle, <output>/<name>_<hash> and <output>/<name>.
    static void Write(const PackedContent& content, const std::filesystem::path& output,
                      const std::string& manifestName);

    // The pictures a description may name.
    static std::vector<std::uint8_t> PaintPicture(const std::string& painter);
};

}  // namespace Content
