#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/BundleHash.h"

namespace engine {

// One downloaded bundle: our container of named entries. Little-endian: the magic "TBNDL\0\0\1",
// the bundle name (u16 length, UTF-8), the entry count (u32, at most MaxEntries), per entry its
// path (u16 length, UTF-8), offset and size (u64), then the data. Paths are relative, their "/"
// segments neither empty nor "." or "..", at most MaxPathBytes; entries lie inside the file and
// never overlap. A file that breaks any of this is refused whole.
class BundleFile {
public:
    static constexpr std::uint8_t Magic[8] = {'T', 'B', 'N', 'D', 'L', 0, 0, 1};
    static constexpr std::size_t MaxEntries = 4096;
    static constexpr std::size_t MaxPathBytes = 512;
    static constexpr std::string_view SceneExtension = ".scene";

    struct Entry {
        std::string path;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };
    using Content = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

    // The container of the entries, in the order given (ArgumentException for a path or name the
    // reader would refuse, or a path given twice). The same entries give the same bytes.
    static std::vector<std::uint8_t> Write(std::string_view name, const Content& entries);

    // Opens the bytes after the checks asked for: the file's CRC-32 (0: none) and its content hash
    // (zero: none). Nothing, with the reason in `error`, when a check fails or the data is not a
    // well-formed container.
    static std::shared_ptr<BundleFile> FromBytes(std::vector<std::uint8_t> data, std::uint32_t crc = 0,
                                                 const BundleHash& hash = {}, std::string* error = nullptr);
    static std::shared_ptr<BundleFile> FromFile(const std::string& path, std::uint32_t crc = 0,
                                                const BundleHash& hash = {}, std::string* error = nullptr);

    static bool IsValidEntryPath(std::string_view path);

    const std::string& Name() const { return _name; }
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view path) const { return FindEntry(path) != nullptr; }
    // The entry's bytes; nothing for an unknown path or once unloaded.
    std::optional<std::span<const std::uint8_t>> Read(std::string_view path) const;
    // The paths of the entries that mark a scene (".scene").
    std::vector<std::string> GetAllScenePaths() const;
    std::size_t SizeInBytes() const { return _data.size(); }

    // Frees the data. `unloadAllLoadedObjects` is kept for the callers' records: objects made from
    // entries own their data, so nothing outlives the file either way.
    void Unload(bool unloadAllLoadedObjects);
    bool IsUnloaded() const { return _unloaded; }
    bool LastUnloadTookObjects() const { return _unloadedObjects; }

private:
    BundleFile() = default;
    const Entry* FindEntry(std::string_view path) const;

    std::string _name;
    std::vector<Entry> _entries;
    std::vector<std::uint8_t> _data;
    bool _unloaded = false;
    bool _unloadedObjects = false;
};

}  // namespace engine
