/*
 * Lists, creates and deletes folders, turning failures of the system calls into
 * FileSystemException. Both listings check the starting folder and then share one recursive walk,
 * which appends full paths to a single output vector. Errors pass through one helper, so a missing
 * folder is not reported as a missing file.
 */
#include "engine/storage/Directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

enum class EntryKind { File, Folder };

[[noreturn]] void ThrowFolderError(int error, const char* operation, const std::string& path) {
    FileSystemException failure = FileSystemException::FromErrno(error, operation, path);
    if (failure.Kind() == IOErrorKind::FileNotFound) {
        // The missing thing is the folder itself.
        throw FileSystemException(failure.Message(), IOErrorKind::DirectoryNotFound, error);
    }
    throw failure;
}

// stat follows symbolic links, so a link to a folder is accepted as a starting point, although the
// walk skips such links further down.
void RequireFolder(const std::string& path, const char* operation) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        ThrowFolderError(errno, operation, path);
    }
    if (!S_ISDIR(info.st_mode)) {
        ThrowFolderError(ENOTDIR, operation, path);
    }
}

// The directory iterator is gone before the walk descends, so open handles do not pile up with
// depth. For b.txt, a.txt and sub/c.txt, a recursive "*.txt" gives a.txt, b.txt, then sub/c.txt.
void Collect(const std::string& folder, const std::string& pattern, EntryKind wanted, bool recursive,
             std::vector<std::string>& out) {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // Symbolic links to folders are skipped, so a link cycle cannot make the walk loop.
        const bool isFolder = it->is_directory(typeError) && !it->is_symlink(typeError);
        // This test follows links, so a link to a file is listed as a file, while a link to a
        // folder matches neither kind and is dropped.
        const bool isFile = !isFolder && it->is_regular_file(typeError);
        std::string name = it->path().filename().string();
        if (isFolder) {
            folders.push_back(std::move(name));
        } else if (isFile) {
            files.push_back(std::move(name));
        }
    }
    // A failed open or step ends the loop with the code set; raising it here keeps a partial
    // listing from passing as a full one.
    if (error) {
        ThrowFolderError(error.value(), "Could not list folder", folder);
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    const std::vector<std::string>& own = wanted == EntryKind::File ? files : folders;
    for (const std::string& name : own) {
        if (Path::MatchesPattern(name, pattern)) {
            out.push_back(Path::Combine(folder, name));
        }
    }
    if (recursive) {
        // Subfolders are entered whether or not their names match, because the pattern filters
        // results and not the walk.
        for (const std::string& name : folders) {
            Collect(Path::Combine(folder, name), pattern, wanted, true, out);
        }
    }
}

}  // namespace

bool Directory::Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // An error does not matter if the folder is there anyway, for instance because another process
    // made it meanwhile.
    if (error && !Exists(path)) {
        ThrowFolderError(error.value(), "Could not create folder", path);
    }
    if (!Exists(path)) {
        ThrowFolderError(EEXIST, "Could not create folder", path);
    }
}

void Directory::Delete(const std::string& path, bool recursive) {
    // remove_all counts a missing path as success and would also delete a plain file, so this
    // check must come first.
    RequireFolder(path, "Could not delete folder");
    if (recursive) {
        std::error_code error;
        fs::remove_all(path, error);
        if (error) {
            ThrowFolderError(error.value(), "Could not delete folder", path);
        }
        return;
    }
    // rmdir itself refuses a folder that still has entries.
    if (::rmdir(path.c_str()) != 0) {
        ThrowFolderError(errno, "Could not delete folder", path);
    }
}

std::vector<std::string> Directory::GetFiles(const std::string& path, const std::string& pattern,
                                             SearchOption option) {
    RequireFolder(path, "Could not list folder");
    std::vector<std::string> result;
    Collect(path, pattern, EntryKind::File, option == SearchOption::AllDirectories, result);
    return result;
}

std::vector<std::string> Directory::GetDirectories(const std::string& path, const std::string& pattern,
                                                   SearchOption option) {
    RequireFolder(path, "Could not list folder");
    std::vector<std::string> result;
    Collect(path, pattern, EntryKind::Folder, option == SearchOption::AllDirectories, result);
    return result;
}

}  // namespace engine
