#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace engine {

// Writes a download next to its destination and moves it into place only when the transfer
// completed, so a failed or aborted download never leaves a truncated file under the real name.
// Used by the transport's worker thread; one writer per transfer.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file beside `path`; false (with Error() set) when it cannot be created.
    bool Open(const std::string& path);
    bool Write(const void* data, std::size_t size);
    // Flushes, closes and renames onto the destination; false (with Error() set) on failure, in
    // which case the temporary file is removed.
    bool Commit();
    // Closes and removes the temporary file; the destination is left as it was.
    void Discard();

    bool IsOpen() const { return _file != nullptr; }
    const std::string& Error() const { return _error; }
    const std::string& TemporaryPath() const { return _temporaryPath; }

private:
    std::FILE* _file = nullptr;
    std::string _path;
    std::string _temporaryPath;
    std::string _error;
};

}  // namespace engine
