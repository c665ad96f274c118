#include "engine/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/storage/FileStream.h"
#include "engine/storage/FileSystemException.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, FileMode mode) {
    FileStream stream(path, mode);
    stream.Write(bytes.data(), bytes.size());
    stream.Close();
}

std::string TemporarySibling(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = Path::GetDirectoryName(path);
    const std::string name = "." + Path::GetFileName(path) + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1));
    return Path::Combine(folder, name);
}

// Makes a rename durable: the new directory entry reaches the disk with the folder's metadata.
void SyncFolderOf(const std::string& path) {
    std::string folder = Path::GetDirectoryName(path);
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: some file systems refuse to sync a folder
        ::close(fd);
    }
}

void WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = TemporarySibling(path);
    try {
        FileStream stream(temporary, FileMode::CreateNew);
        stream.Write(bytes.data(), bytes.size());
        stream.FlushToDisk();
        stream.Close();
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            throw FileSystemException::FromErrno(errno, "Could not replace file", path);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolderOf(path);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string File::ReadAllText(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with(kUtf8Bom)) {
        text.erase(0, kUtf8Bom.size());
    }
    return text;
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    FileStream stream(path, FileMode::Open);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Length()));
    std::size_t done = 0;
    // The file may change size while it is read; trust what read() delivers, not the length.
    while (true) {
        if (done == bytes.size()) {
            bytes.resize(bytes.size() + 4096);
        }
        const std::size_t n = stream.Read(bytes.data() + done, bytes.size() - done);
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteFile(path, AsBytes(text), FileMode::Create);
}

void File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    WriteFile(path, bytes, FileMode::Create);
}

void File::AppendAllText(const std::string& path, std::string_view text) {
    WriteFile(path, AsBytes(text), FileMode::Append);
}

void File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    WriteAtomic(path, AsBytes(text));
}

void File::WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    WriteAtomic(path, bytes);
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        return;
    }
    const int error = errno;
    FileSystemException failure = FileSystemException::FromErrno(error, "Could not delete file", path);
    if (failure.Kind() == IOErrorKind::FileNotFound) {
        return;
    }
    throw failure;
}

void File::Copy(const std::string& source, const std::string& destination, bool overwrite) {
    namespace fs = std::filesystem;
    if (!File::Exists(source)) {
        throw FileSystemException::FromErrno(ENOENT, "Could not find file", source);
    }
    if (!overwrite && PathExists(destination)) {
        throw FileSystemException::FromErrno(EEXIST, "Could not copy to", destination);
    }
    std::error_code error;
    fs::copy_file(source, destination,
                  overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, error);
    if (error) {
        throw FileSystemException::FromErrno(error.value(), "Could not copy to", destination);
    }
}

void File::Move(const std::string& source, const std::string& destination) {
    // renameat2 refuses to replace atomically; a check followed by rename() would race.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) {
        return;
    }
    const int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // The file system lacks the flag: fall back to a hard link, which also never replaces.
        if (::link(source.c_str(), destination.c_str()) == 0) {
            ::unlink(source.c_str());
            return;
        }
        throw FileSystemException::FromErrno(errno, "Could not move file to", destination);
    }
    if (error == EXDEV) {
        Copy(source, destination, false);
        Delete(source);
        return;
    }
    if (error == ENOENT && !PathExists(source)) {
        throw FileSystemException::FromErrno(error, "Could not find file", source);
    }
    throw FileSystemException::FromErrno(error, "Could not move file to", destination);
}

void File::ResetAttributes(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        throw FileSystemException::FromErrno(errno, "Could not find file", path);
    }
    const mode_t normal =
        (info.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID | S_ISVTX)) | S_IRUSR | S_IWUSR;
    if (::chmod(path.c_str(), normal) != 0) {
        throw FileSystemException::FromErrno(errno, "Could not set attributes of", path);
    }
}

}  // namespace engine
