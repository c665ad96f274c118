/*
 * Gives the storage layer its file and folder operations by forwarding to the engine's file
 * classes and adding durability to writes. A created file is wrapped in a stream whose Close
 * flushes to disk before releasing the handle, while delete, copy and move finish by syncing the
 * folder of the path they removed or produced. Root folders are not kept here: GetRootPath asks
 * the host's storage service on every call. Errors are not swallowed, so a failed step reaches the
 * caller as an exception.
 */
#include "game/CairnetPlugin/Runtime/Storage/FileSystemStorage.h"

#include "engine/base/FileDurability.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/FileStream.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageServiceHost.h"

namespace Modules::Cairnet::Storage {

namespace {

// A file being written that asks for its bytes to be on the disk when it is closed.
class DurableFileStream final : public engine::Stream {
public:
    explicit DurableFileStream(const std::string& path) : file(path, engine::FileMode::Create) {}

    bool CanRead() const override { return false; }
    bool CanWrite() const override { return file.CanWrite(); }
    std::size_t Read(void* buffer, std::size_t count) override { return file.Read(buffer, count); }
    void Write(const void* buffer, std::size_t count) override { file.Write(buffer, count); }
    void Flush() override { file.Flush(); }
    std::int64_t Position() const override { return file.Position(); }
    void Seek(std::int64_t position) override { file.Seek(position); }
    std::int64_t Length() const override { return file.Length(); }
    // Callers have to call Close themselves: the class has no destructor that would do the sync,
    // so dropping the stream unclosed skips FlushToDisk. A second Close returns at once.
    void Close() override {
        if (file.IsClosed()) {
            return;
        }
        // The flush comes first because it needs the file still open. If it throws, the handle is
        // released all the same and the error is passed on, so the caller learns that the bytes
        // may not be on the disk.
        try {
            file.FlushToDisk();
        } catch (...) {
            file.Close();
            throw;
        }
        file.Close();
    }
    bool IsClosed() const override { return file.IsClosed(); }

private:
    engine::FileStream file;
};

}  // namespace

// Each answer is a string literal, so the pointer stays valid and the caller frees nothing.
const char* ScopeName(StorageScope scope) {
    switch (scope) {
        case StorageScope::Undefined:
            return "Undefined";
        case StorageScope::Roaming:
            return "Roaming";
        case StorageScope::Local:
            return "Local";
        case StorageScope::Cache:
            return "Cache";
    }
    return "?";
}

std::string CommonFileSystemStorage::GetRootPath(StorageScope scope) {
    return StorageServiceHost::Require().GetScopeLocation(scope);
}

bool CommonFileSystemStorage::FileExists(const std::string& path) {
    return engine::File::Exists(path);
}

std::unique_ptr<engine::Stream> CommonFileSystemStorage::CreateFile(const std::string& path) {
    return std::make_unique<DurableFileStream>(path);
}

std::unique_ptr<engine::Stream> CommonFileSystemStorage::OpenFile(const std::string& path) {
    // A plain engine stream, so closing it does not go through the disk flush that CreateFile's
    // stream adds.
    return std::make_unique<engine::FileStream>(path, engine::FileMode::Open);
}

void CommonFileSystemStorage::DeleteFile(const std::string& path) {
    engine::File::Delete(path);
    // Removing a name changes the folder rather than the file, so the folder is synced; without
    // this the file could reappear after a power cut.
    engine::FileDurability::SyncFolderOf(path);
}

void CommonFileSystemStorage::CopyFile(const std::string& source, const std::string& destination) {
    engine::File::Copy(source, destination, false);
    engine::FileDurability::SyncFolderOf(destination);
}

void CommonFileSystemStorage::MoveFile(const std::string& source, const std::string& destination) {
    engine::File::Move(source, destination);
    // Makes the new name durable. For a move within one folder the same sync also covers the
    // removal of the old name.
    engine::FileDurability::SyncFolderOf(destination);
}

bool CommonFileSystemStorage::DirectoryExists(const std::string& path) {
    return engine::Directory::Exists(path);
}

void CommonFileSystemStorage::CreateDirectory(const std::string& path) {
    engine::Directory::CreateDirectory(path);
}

void CommonFileSystemStorage::DeleteDirectory(const std::string& path) {
    engine::Directory::Delete(path, true);
}

}  // namespace Modules::Cairnet::Storage
