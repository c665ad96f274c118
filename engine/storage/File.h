#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file helpers over the file system. Text is UTF-8: reading drops a byte-order mark,
// writing never adds one. Every failure is a FileSystemException whose Kind() tells a missing
// file, an existing target and a full disk apart.
class File {
public:
    // True for an existing regular file (a folder of that name is not a file).
    static bool Exists(const std::string& path);

    static std::string ReadAllText(const std::string& path);
    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);

    // Create or truncate, then write. A crash midway can leave a partial file: use the atomic
    // forms for anything the player would miss.
    static void WriteAllText(const std::string& path, std::string_view text);
    static void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    // Appends, creating the file when missing.
    static void AppendAllText(const std::string& path, std::string_view text);

    // Writes a temporary file next to the target, puts it on the disk, then renames it over the
    // target: afterwards the target holds either the old or the new content, never a mix.
    // `permissions` are the mode bits of the new file from its creation on (0600 for a secret),
    // so it is never readable by others, not even for a moment.
    // A writer's first atomic write into a folder removes the temporary files that earlier,
    // interrupted runs left there (see RemoveStaleTemporaries).
    static void WriteAllTextAtomic(const std::string& path, std::string_view text,
                                   unsigned permissions = 0644);
    static void WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                    unsigned permissions = 0644);
    // Removes the temporary files of atomic writes of `path` (".<name>.tmp-<pid>-<n>" beside it)
    // that a run killed mid-write left behind: those older than this process, and those whose
    // process is gone. A write of a process that is still running stays. Failures are ignored.
    static void RemoveStaleTemporaries(const std::string& path);

    // Deleting a file that does not exist is no error; its folder must exist.
    static void Delete(const std::string& path);
    // Fails with AlreadyExists when the destination exists and overwrite is false.
    static void Copy(const std::string& source, const std::string& destination, bool overwrite = false);
    // Fails with AlreadyExists when the destination exists (never replaces it).
    static void Move(const std::string& source, const std::string& destination);
    // Clears read-only and similar restrictions so that the owner can write and delete the file.
    static void ResetAttributes(const std::string& path);
};

}  // namespace engine
