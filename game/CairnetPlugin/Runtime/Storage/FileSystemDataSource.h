/*
 * Stores one model in a file and keeps the previous copy beside it when the backup mode asks for
 * that. The base class DataSource holds the loaded model and calls LoadDataModel and
 * SaveDataModel; these choose the files by mode and leave the bytes to ReadFile and WriteFile.
 * Those two log serializer and stream failures and answer with null or false, which is what lets a
 * load fall back to the backup and a save stop before it touches the existing files.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/storage/DamagedFile.h"
#include "engine/storage/Path.h"
#include "game/CairnetPlugin/Runtime/Storage/DataSource.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemStorage.h"
#include "game/CairnetPlugin/Runtime/Storage/SerializerForms.h"

namespace Modules::Cairnet::Storage {

// The file steps every file source shares, apart from the model type.
class FileSystemDataSourceSteps {
public:
    // The file of a kind beside the actual one: "{0}_{1}{2}" (folder and name, "bak" or "tmp",
    // extension) with KeepPreviousCopy, the actual file itself with Disabled.
    static std::string GetFilePath(const std::string& actualPath, DataSourceBackupMode mode,
                                   DataSourceFileKind kind);
    // Being noreturn lets the functions with a result end in this call after their switch without
    // returning a value.
    [[noreturn]] static void ThrowUnsupportedMode(DataSourceBackupMode mode);
    static void EnsureDirectory(IFileSystemStorage& storage, const std::string& path);
    static void LogUnsupported(const std::string& serializerTypeName);
    // The text in what ends with an open quote; the path and the closing quote are added to it, as
    // in "Failed to save file 'a.dat'. See below for details."
    static void LogFailure(const char* what, const std::string& path, std::exception_ptr error);
    // Both copies exist and neither gave a model: each is set aside beside itself with an error, so
    // the next save (which would delete the backup and rotate the other) destroys neither.
    static void SetAsideDamaged(const std::string& actual, const std::string& backup);
};

// A model in a file of a storage scope (or at a rooted path), written with the stream form of its
// serializer when it has one, else the string form as UTF-8. With KeepPreviousCopy a save writes
// the temporary file, moves the actual file to the backup name and the temporary file to the actual
// name, so an interrupted save always leaves the previous or the new model readable.
template <class T>
class FileSystemDataSource : public DataSource<T> {
public:
    // Members are initialized in the order of their declaration, not of this list. The scope reads
    // path and the forms read serializer, so those two must stay declared first. A blank path, a
    // null serializer or a null storage throws ArgumentNullException, and a rooted path overrides
    // the given scope with Undefined.
    FileSystemDataSource(std::string id, std::string filePath,
                         std::shared_ptr<IFileSystemStorage> fileStorage,
                         std::shared_ptr<Serialization::ISerializer> fileSerializer,
                         StorageScope fileScope = StorageScope::Roaming,
                         DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy)
        : DataSource<T>(std::move(id)),
          path(DataSourceUtilities::RequireText(std::move(filePath), "path")),
          scope(engine::Path::IsPathRooted(path) ? StorageScope::Undefined : fileScope),
          backupMode(mode),
          serializer(DataSourceUtilities::Require(std::move(fileSerializer), "serializer")),
          storage(DataSourceUtilities::Require(std::move(fileStorage), "storage")),
          forms(SerializerForms<T>::For(serializer)) {}
    // The same with T's simple name as the identifier.
    FileSystemDataSource(std::string filePath, std::shared_ptr<IFileSystemStorage> fileStorage,
                         std::shared_ptr<Serialization::ISerializer> fileSerializer,
                         StorageScope fileScope = StorageScope::Roaming,
                         DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy)
        : FileSystemDataSource(std::string(), std::move(filePath), std::move(fileStorage),
                               std::move(fileSerializer), fileScope, mode) {}

    const std::string& Path() const { return path; }
    StorageScope Scope() const { return scope; }
    DataSourceBackupMode BackupMode() const { return backupMode; }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const { return serializer; }
    const std::shared_ptr<IFileSystemStorage>& Storage() const { return storage; }

    // The absolute path of the actual file, computed once.
    const std::string& AbsolutePath() {
        // Empty means not computed yet; the path is checked to be non-blank in the constructor, so
        // it cannot be mistaken for that state. The storage is asked for its root on first use,
        // not during construction.
        if (absolutePath.empty()) {
            absolutePath = scope == StorageScope::Undefined
                               ? path
                               : engine::Path::Combine(storage->GetRootPath(scope), path);
        }
        return absolutePath;
    }
    std::string GetFilePath(DataSourceFileKind kind) {
        return FileSystemDataSourceSteps::GetFilePath(AbsolutePath(), backupMode, kind);
    }

    bool IsExists() override {
        switch (backupMode) {
            case DataSourceBackupMode::KeepPreviousCopy:
                // A backup alone counts because LoadDataModel can restore the model from it. The
                // temporary file does not count, since loading does not read it.
                return Exists(DataSourceFileKind::Actual) || Exists(DataSourceFileKind::Backup);
            case DataSourceBackupMode::Disabled:
                return Exists(DataSourceFileKind::Actual);
        }
        // Reached only when the mode holds a value outside the enumerators handled above.
        FileSystemDataSourceSteps::ThrowUnsupportedMode(backupMode);
    }
    bool Exists(DataSourceFileKind kind) { return storage->FileExists(GetFilePath(kind)); }

    void Delete() override {
        switch (backupMode) {
            case DataSourceBackupMode::KeepPreviousCopy:
                Delete(DataSourceFileKind::Temp);
                Delete(DataSourceFileKind::Actual);
                // The backup has to go too, or the next load would bring the deleted model back
                // from it.
                Delete(DataSourceFileKind::Backup);
                return;
            case DataSourceBackupMode::Disabled:
                Delete(DataSourceFileKind::Actual);
                return;
        }
        FileSystemDataSourceSteps::ThrowUnsupportedMode(backupMode);
    }
    void Delete(DataSourceFileKind kind) { storage->DeleteFile(GetFilePath(kind)); }

    // The model in the file of that kind, not attached to this source.
    std::shared_ptr<T> Peek(DataSourceFileKind kind) {
        // Reads the file again even when a model is loaded. OnAfterLoad runs but no source is set,
        // so Save on the peeked model returns false. With Disabled, every kind reads the actual
        // file.
        auto peeked = DataSourceUtilities::ConvertToDataModel<T>(ReadFile(GetFilePath(kind)));
        if (peeked) {
            peeked->OnAfterLoad();
        }
        return peeked;
    }

protected:
    // Returning nothing is not an error here: DataSource::Load then creates a default T.
    std::shared_ptr<Storage::DataModel> LoadDataModel() override {
        switch (backupMode) {
            case DataSourceBackupMode::KeepPreviousCopy: {
                const std::string actual = GetFilePath(DataSourceFileKind::Actual);
                if (auto model = ReadFile(actual)) {
                    return model;
                }
                const std::string backup = GetFilePath(DataSourceFileKind::Backup);
                // The backup may be the only complete copy, for example when a save stopped
                // between its two moves.
                if (auto model = ReadFile(backup)) {
                    return model;
                }
                // A lone unreadable file is left in place because the next save does not destroy
                // it: an actual file is moved to the backup name, and a backup is not touched
                // while the actual file is missing.
                if (storage->FileExists(actual) && storage->FileExists(backup)) {
                    FileSystemDataSourceSteps::SetAsideDamaged(actual, backup);
                }
                return nullptr;
            }
            case DataSourceBackupMode::Disabled:
                return ReadFile(GetFilePath(DataSourceFileKind::Actual));
        }
        FileSystemDataSourceSteps::ThrowUnsupportedMode(backupMode);
    }

    bool SaveDataModel(const T& data) override {
        switch (backupMode) {
            case DataSourceBackupMode::KeepPreviousCopy: {
                const std::string temp = GetFilePath(DataSourceFileKind::Temp);
                // Nothing but the temporary file has changed at this point, so a failed write
                // leaves the actual file and the backup as they were.
                if (!WriteFile(temp, data)) {
                    return false;
                }
                const std::string actual = GetFilePath(DataSourceFileKind::Actual);
                if (storage->FileExists(actual)) {
                    const std::string backup = GetFilePath(DataSourceFileKind::Backup);
                    // Frees the backup name for the move while the actual file is still in place.
                    // With version 2 as actual and 1 as backup, saving 3 writes 3 to the temporary
                    // file, deletes 1, renames 2 to the backup and then 3 to the actual name. On a
                    // first save there is no actual file and this block is skipped.
                    storage->DeleteFile(backup);
                    storage->MoveFile(actual, backup);
                }
                storage->MoveFile(temp, actual);
                return true;
            }
            case DataSourceBackupMode::Disabled:
                // Writes straight over the actual file, with no earlier copy to fall back on.
                return WriteFile(GetFilePath(DataSourceFileKind::Actual), data);
        }
        FileSystemDataSourceSteps::ThrowUnsupportedMode(backupMode);
    }

private:
    bool WriteFile(const std::string& file, const T& data) {
        FileSystemDataSourceSteps::EnsureDirectory(*storage, file);
        if (!forms.HasStreamForm() && !forms.HasStringForm()) {
            FileSystemDataSourceSteps::LogUnsupported(forms.serializerTypeName);
            return false;
        }
        try {
            auto stream = storage->CreateFile(file);
            try {
                // The stream form wins when the serializer offers both.
                if (forms.HasStreamForm()) {
                    forms.serializeStream(*stream, data);
                } else {
                    const std::string text = forms.serializeString(data);
                    stream->Write(text.data(), text.size());
                }
                // Closed inside the try, so an error raised while closing makes the save fail
                // instead of being reported as a success.
                stream->Close();
            } catch (...) {
                // Closes the stream before the error leaves; a second failure is swallowed so that
                // the first one is rethrown and logged.
                try {
                    stream->Close();
                } catch (...) {
                }
                throw;
            }
            // Reached only after writing and closing both succeeded; SaveDataModel relies on this
            // before it moves any file.
            return true;
        } catch (const engine::IOException&) {
            // Must stand before the catch-all, which would otherwise take storage errors and log
            // them as serialization failures.
            FileSystemDataSourceSteps::LogFailure("Failed to save file '", file, std::current_exception());
        } catch (...) {
            FileSystemDataSourceSteps::LogFailure("Failed to serialize object to file '", file,
                                                  std::current_exception());
        }
        return false;
    }

    std::shared_ptr<Storage::DataModel> ReadFile(const std::string& file) {
        if (!storage->FileExists(file)) {
            // A missing file is normal, as on a first run, and is not logged.
            return nullptr;
        }
        if (!forms.HasStreamForm() && !forms.HasStringForm()) {
            FileSystemDataSourceSteps::LogUnsupported(forms.serializerTypeName);
            return nullptr;
        }
        try {
            auto stream = storage->OpenFile(file);
            if (forms.HasStreamForm()) {
                return forms.deserializeStream(*stream);
            }
            std::string text;
            char buffer[4096];
            // Appends only the bytes each read delivered, and a read of zero ends the loop. A file
            // of 10000 bytes takes at least three reads with data.
            for (std::size_t read; (read = stream->Read(buffer, sizeof buffer)) > 0;) {
                text.append(buffer, read);
            }
            stream->Close();
            std::string_view view(text);
            // Skips a UTF-8 byte order mark so the deserializer starts at the first real
            // character. The view points into text, which has to stay alive and unchanged until
            // the call below returns.
            if (view.starts_with("\xEF\xBB\xBF")) {
                view.remove_prefix(3);
            }
            return forms.deserializeString(view);
        } catch (const engine::IOException&) {
            FileSystemDataSourceSteps::LogFailure("Failed to load file '", file, std::current_exception());
        } catch (...) {
            FileSystemDataSourceSteps::LogFailure("Failed to deserialize object from file '", file,
                                                  std::current_exception());
        }
        return nullptr;
    }

    std::string path;
    StorageScope scope;
    DataSourceBackupMode backupMode;
    std::shared_ptr<Serialization::ISerializer> serializer;
    std::shared_ptr<IFileSystemStorage> storage;
    // Built from serializer, so it must stay declared after it.
    SerializerForms<T> forms;
    std::string absolutePath;
};

}  // namespace Modules::Cairnet::Storage
