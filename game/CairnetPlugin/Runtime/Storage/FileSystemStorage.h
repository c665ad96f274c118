#pragma once

#include <memory>
#include <string>

#include "engine/storage/Stream.h"
#include "game/CairnetPlugin/Runtime/Storage/StorageScope.h"

namespace Modules::Cairnet::Storage {

class IFileSystemStorage {
public:
    virtual ~IFileSystemStorage() = default;
    virtual std::string GetRootPath(StorageScope scope) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // A writable stream on the file, created or truncated.
    virtual std::unique_ptr<engine::Stream> CreateFile(const std::string& path) = 0;
    virtual std::unique_ptr<engine::Stream> OpenFile(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
};

class IHierarchicalFileSystemStorage {
public:
    virtual ~IHierarchicalFileSystemStorage() = default;
    virtual bool DirectoryExists(const std::string& path) = 0;
    virtual void CreateDirectory(const std::string& path) = 0;
    virtual void DeleteDirectory(const std::string& path) = 0;
};

// The plain file system under the scopes of the running host's storage service. What it writes
// reaches the disk before it counts: a created file is synced when its stream closes, and a move is
// followed by a sync of the destination's folder, so the rotation of a file source survives a power
// cut at any point. Deleting a missing file is no error; a move never replaces its destination.
class CommonFileSystemStorage final : public IFileSystemStorage, public IHierarchicalFileSystemStorage {
public:
    // InvalidOperationException when no application host is running.
    std::string GetRootPath(StorageScope scope) override;
    bool FileExists(const std::string& path) override;
    std::unique_ptr<engine::Stream> CreateFile(const std::string& path) override;
    std::unique_ptr<engine::Stream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void CopyFile(const std::string& source, const std::string& destination) override;
    void MoveFile(const std::string& source, const std::string& destination) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
};

}  // namespace Modules::Cairnet::Storage
