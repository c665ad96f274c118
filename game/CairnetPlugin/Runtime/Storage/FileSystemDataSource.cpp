/*
 * Holds the parts of a file source that do not depend on the model type: naming the sibling files,
 * creating the folder, logging, and setting aside a pair of files that gave no model. The
 * functions keep no state; the FileSystemDataSource template passes in its paths, mode and
 * storage.
 */
#include "game/CairnetPlugin/Runtime/Storage/FileSystemDataSource.h"

#include "engine/storage/Path.h"

namespace Modules::Cairnet::Storage {

std::string FileSystemDataSourceSteps::GetFilePath(const std::string& actualPath, DataSourceBackupMode mode,
                                                   DataSourceFileKind kind) {
    switch (mode) {
        case DataSourceBackupMode::Disabled:
            // Returns before the kind is looked at, so in this mode even Backup and Temp name the
            // actual file.
            return actualPath;
        case DataSourceBackupMode::KeepPreviousCopy:
            break;
        default:
            ThrowUnsupportedMode(mode);
    }
    const char* suffix = nullptr;
    switch (kind) {
        case DataSourceFileKind::Actual:
            return actualPath;
        case DataSourceFileKind::Backup:
            suffix = "bak";
            break;
        case DataSourceFileKind::Temp:
            suffix = "tmp";
            break;
        default:
            throw engine::NotSupportedException(
                engine::Format("File kind '{0}' is not supported.", static_cast<int>(kind)));
    }
    // The siblings stay in the actual file's folder. "Settings.dat" has the stem "Settings", and
    // its backup is "Settings_bak.dat"; the format adds no dot, so the extension brings its own.
    const std::string stem = engine::Path::Combine(engine::Path::GetDirectoryName(actualPath),
                                                   engine::Path::GetFileNameWithoutExtension(actualPath));
    return engine::Format("{0}_{1}{2}", stem, suffix, engine::Path::GetExtension(actualPath));
}

void FileSystemDataSourceSteps::ThrowUnsupportedMode(DataSourceBackupMode mode) {
    throw engine::NotSupportedException(
        engine::Format("Backup mode '{0}' is not supported.", static_cast<int>(mode)));
}

void FileSystemDataSourceSteps::EnsureDirectory(IFileSystemStorage& storage, const std::string& path) {
    auto* hierarchical = dynamic_cast<IHierarchicalFileSystemStorage*>(&storage);
    const std::string directory = engine::Path::GetDirectoryName(path);
    // A storage without folders fails the cast and a bare file name has no directory part; both
    // cases need no folder.
    if (hierarchical && !directory.empty() && !hierarchical->DirectoryExists(directory)) {
        hierarchical->CreateDirectory(directory);
    }
}

void FileSystemDataSourceSteps::LogUnsupported(const std::string& serializerTypeName) {
    engine::Log::Error("Unsupported serializer type: " + serializerTypeName, "Storage");
}

void FileSystemDataSourceSteps::LogFailure(const char* what, const std::string& path,
                                           std::exception_ptr error) {
    engine::Log::Error(what + path + "'. See below for details.", "Storage");
    engine::Log::Exception(error, "Storage");
}

void FileSystemDataSourceSteps::SetAsideDamaged(const std::string& actual, const std::string& backup) {
    engine::Log::Error("Neither '" + actual + "' nor its backup '" + backup +
                           "' could be read; both are set aside and a new model is used.",
                       "Storage");
    for (const std::string& file : {actual, backup}) {
        // Each file has its own try, so a failure on the actual file is logged and the backup
        // still gets its turn.
        try {
            engine::Log::Error("Set aside as '" + engine::DamagedFile::SetAside(file) + "'.", "Storage");
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "Storage");
        }
    }
}

}  // namespace Modules::Cairnet::Storage
