/*
 * Builds and opens bundle containers held in one block of memory. Write lays out the header and
 * entry table, then the data, while FromBytes checks the raw bytes, walks the table with a
 * bounds-checked cursor, validates each entry and takes the buffer over last. FromFile goes
 * through FromBytes, turning read exceptions into a refusal. After that the entry table stays
 * fixed and Read hands out views into the kept buffer until Unload frees it.
 */
#include "engine/bundles/BundleFile.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/base/Hash.h"
#include "engine/bundles/BundleName.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> data) : _data(data) {}

    bool Read(std::uint64_t& v, std::size_t bytes) {
        // Comparing with the bytes left, rather than adding to _pos, cannot wrap, since _pos never
        // passes the end.
        if (_data.size() - _pos < bytes) {
            return false;
        }
        v = 0;
        // Lowest byte first: the bytes 2, 1 give 2 | (1 << 8) = 258.
        for (std::size_t i = 0; i < bytes; ++i) {
            v |= static_cast<std::uint64_t>(_data[_pos + i]) << (8 * i);
        }
        _pos += bytes;
        return true;
    }
    // The length may already be consumed when this fails, so a failed cursor is not fit for
    // another attempt; FromBytes gives up on the first failure.
    bool Text(std::string& text) {
        std::uint64_t length = 0;
        if (!Read(length, 2) || _data.size() - _pos < length) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(_data.data() + _pos), static_cast<std::size_t>(length));
        _pos += static_cast<std::size_t>(length);
        return true;
    }
    // Counted from the start of the span, which FromBytes places after the magic, so it adds the
    // magic's size back.
    std::size_t Position() const { return _pos; }

private:
    std::span<const std::uint8_t> _data;
    std::size_t _pos = 0;
};

// The inverse of Cursor::Read: 258 in 2 bytes appends 2, then 1. Bits above the given width are
// dropped.
void Put(std::vector<std::uint8_t>& out, std::uint64_t v, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

// Lets a failing check store its reason and return null in one statement; a null `error` means the
// caller does not want the reason.
std::shared_ptr<BundleFile> Refuse(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return nullptr;
}

}  // namespace

// Cuts the path at each slash and tests the pieces: "maps/a.txt" passes, while "/a", "a//b" and
// "a/" each produce an empty segment and fail.
bool BundleFile::IsValidEntryPath(std::string_view path) {
    if (path.empty() || path.size() > MaxPathBytes || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        // After a trailing slash, start equals the size; substr then yields an empty segment,
        // which the next turn refuses.
        start = slash + 1;
    }
}

std::vector<std::uint8_t> BundleFile::Write(std::string_view name, const Content& entries) {
    if (!IsValidBundleName(name)) {
        throw ArgumentException("Not a valid bundle name: " + std::string(name));
    }
    if (entries.size() > MaxEntries) {
        throw ArgumentException("Too many entries in bundle " + std::string(name));
    }
    // Must equal the bytes written before the data, because the first offset is taken from it.
    // Name "ui" and one path "a.txt" give 8 + 2 + 2 + 4 = 16, plus 2 + 5 + 16, so the data starts
    // at 39.
    std::size_t header = sizeof(Magic) + 2 + name.size() + 4;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!IsValidEntryPath(entries[i].first)) {
            throw ArgumentException("Not a valid entry path: " + entries[i].first);
        }
        // Compares with every earlier path; the quadratic cost is bounded by MaxEntries.
        for (std::size_t k = 0; k < i; ++k) {
            if (entries[k].first == entries[i].first) {
                throw ArgumentException("Entry path given twice: " + entries[i].first);
            }
        }
        header += 2 + entries[i].first.size() + 16;
    }
    std::vector<std::uint8_t> out(std::begin(Magic), std::end(Magic));
    Put(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    Put(out, entries.size(), 4);
    // Offsets count from the start of the file, not from the start of the data.
    std::uint64_t offset = header;
    for (const auto& [path, data] : entries) {
        Put(out, path.size(), 2);
        out.insert(out.end(), path.begin(), path.end());
        Put(out, offset, 8);
        Put(out, data.size(), 8);
        offset += data.size();
    }
    // The data has to follow in table order, since the offsets above were summed in that order.
    for (const auto& entry : entries) {
        out.insert(out.end(), entry.second.begin(), entry.second.end());
    }
    return out;
}

std::shared_ptr<BundleFile> BundleFile::FromBytes(std::vector<std::uint8_t> data, std::uint32_t crc,
                                                  const BundleHash& hash, std::string* error) {
    // Both checksums cover the complete file, magic included, and run before any of it is parsed.
    if (crc != 0 && Hash::Crc32(data) != crc) {
        return Refuse(error, "CRC mismatch");
    }
    if (!hash.IsZero() && BundleHash::Of(data) != hash) {
        return Refuse(error, "hash mismatch");
    }
    // The size test comes first so that neither memcmp nor the subspan below reaches past a short
    // buffer.
    if (data.size() < sizeof(Magic) || std::memcmp(data.data(), Magic, sizeof(Magic)) != 0) {
        return Refuse(error, "not a bundle file");
    }
    std::shared_ptr<BundleFile> file(new BundleFile());
    // The cursor only views `data`, so the buffer must stay in place until parsing is done.
    Cursor cursor(std::span<const std::uint8_t>(data).subspan(sizeof(Magic)));
    std::uint64_t count = 0;
    if (!cursor.Text(file->_name) || !IsValidBundleName(file->_name) || !cursor.Read(count, 4)) {
        return Refuse(error, "malformed bundle header");
    }
    if (count > MaxEntries) {
        return Refuse(error, "too many entries");
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        if (!cursor.Text(entry.path) || !cursor.Read(entry.offset, 8) || !cursor.Read(entry.size, 8)) {
            return Refuse(error, "malformed entry table");
        }
        if (!IsValidEntryPath(entry.path)) {
            return Refuse(error, "invalid entry path");
        }
        file->_entries.push_back(std::move(entry));
    }
    // The first byte after the entry table; an entry may not point back into the header.
    const std::uint64_t dataStart = sizeof(Magic) + cursor.Position();
    // Pointers into _entries, which no longer grows, so sorting them leaves the table's own order
    // unchanged.
    std::vector<const Entry*> byOffset;
    for (const Entry& entry : file->_entries) {
        // Testing the offset first keeps the subtraction from wrapping, and offset + size is
        // avoided because huge values could overflow. In a 100-byte file, offset 90 with size 20
        // fails, as 20 > 10.
        if (entry.offset < dataStart || entry.offset > data.size() ||
            entry.size > data.size() - entry.offset) {
            return Refuse(error, "entry " + entry.path + " lies outside the file");
        }
        byOffset.push_back(&entry);
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        if (byOffset[i - 1]->offset + byOffset[i - 1]->size > byOffset[i]->offset) {
            return Refuse(error,
                          "entries " + byOffset[i - 1]->path + " and " + byOffset[i]->path + " overlap");
        }
    }
    // Sorting views brings equal paths together, so one pass over neighbours finds a duplicate
    // without copying strings.
    std::vector<std::string_view> paths;
    for (const Entry& entry : file->_entries) {
        paths.push_back(entry.path);
    }
    std::sort(paths.begin(), paths.end());
    if (std::adjacent_find(paths.begin(), paths.end()) != paths.end()) {
        return Refuse(error, "an entry path is given twice");
    }
    // Moved only now that the cursor is finished; Read relies on the offsets having been checked
    // against exactly this buffer.
    file->_data = std::move(data);
    return file;
}

std::shared_ptr<BundleFile> BundleFile::FromFile(const std::string& path, std::uint32_t crc,
                                                 const BundleHash& hash, std::string* error) {
    try {
        return FromBytes(File::ReadAllBytes(path), crc, hash, error);
    } catch (const std::exception& e) {
        return Refuse(error, e.what());
    }
}

// Matches the path byte for byte, case included. The table survives Unload, so Contains still
// answers true afterwards.
const BundleFile::Entry* BundleFile::FindEntry(std::string_view path) const {
    for (const Entry& entry : _entries) {
        if (entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

// Returns a view, not a copy: it dangles after Unload or once the file is destroyed. An empty
// entry gives an empty span, which differs from nothing.
std::optional<std::span<const std::uint8_t>> BundleFile::Read(std::string_view path) const {
    const Entry* entry = FindEntry(path);
    if (entry == nullptr || _unloaded) {
        return std::nullopt;
    }
    return std::span<const std::uint8_t>(_data).subspan(static_cast<std::size_t>(entry->offset),
                                                        static_cast<std::size_t>(entry->size));
}

// Lists scenes in table order, and still does so after Unload.
std::vector<std::string> BundleFile::GetAllScenePaths() const {
    std::vector<std::string> scenes;
    for (const Entry& entry : _entries) {
        if (entry.path.ends_with(SceneExtension)) {
            scenes.push_back(entry.path);
        }
    }
    return scenes;
}

void BundleFile::Unload(bool unloadAllLoadedObjects) {
    _unloaded = true;
    _unloadedObjects = unloadAllLoadedObjects;
    // Swapping with a temporary releases the memory, where clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(_data);
}

}  // namespace engine
