#include "engine/net/AtomicFileWriter.h"

#include "engine/base/FileDurability.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kTemporaryMark = ".part-";

std::atomic<unsigned> temporaryCounter{0};

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process number's text in "<name>.part-<pid>-<n>", or nothing for another name.
std::optional<std::string_view> TemporaryWriter(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) {
        return std::nullopt;
    }
    const std::string_view suffix = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = suffix.find('-');
    if (dash == std::string_view::npos || !IsDigits(suffix.substr(0, dash)) ||
        !IsDigits(suffix.substr(dash + 1)) || dash > 9) {
        return std::nullopt;
    }
    return suffix.substr(0, dash);
}

// A download killed midway leaves its temporary file behind; the first download of this process
// into a folder removes those of runs that are over: older than this process, or of a process
// that is gone. A download of another running process stays.
void SweepFolderOnce(const std::string& path) {
    namespace fs = std::filesystem;
    static std::mutex mutex;
    static std::set<std::string> swept;
    const fs::path folder = fs::path(path).parent_path();
    {
        std::lock_guard lock(mutex);
        if (!swept.insert(folder.string()).second) {
            return;
        }
    }
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        const std::string name = entries->path().filename().string();
        const auto writer = TemporaryWriter(name);
        if (!writer || !entries->is_regular_file(ignored)) {
            continue;
        }
        if (FileDurability::IsLeftByEndedRun(*entries, *writer)) {
            fs::remove(entries->path(), ignored);
        }
    }
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Open(const std::string& path) {
    Discard();
    _path = path;
    SweepFolderOnce(path);
    // Unique per process and transfer, so two downloads to one destination never share a file.
    _temporaryPath = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCounter);
    _file = std::fopen(_temporaryPath.c_str(), "wbx");
    if (_file == nullptr) {
        _error = "Cannot create file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (_file == nullptr) {
        return false;
    }
    if (size > 0 && std::fwrite(data, 1, size, _file) != size) {
        _error = "Cannot write file " + _path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (_file == nullptr) {
        return false;
    }
    // The same order as the engine's atomic file writes: the bytes reach the disk before the
    // rename, and the rename reaches it with the folder, so a crash leaves the old or the new file.
    bool flushed = std::fflush(_file) == 0 && ::fsync(::fileno(_file)) == 0;
    bool closed = std::fclose(_file) == 0;
    _file = nullptr;
    if (!flushed || !closed) {
        _error = "Cannot write file " + _path + ": " + std::strerror(errno);
        std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
        return false;
    }
    if (std::rename(_temporaryPath.c_str(), _path.c_str()) != 0) {
        _error = "Cannot replace file " + _path + ": " + std::strerror(errno);
        std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
        return false;
    }
    _temporaryPath.clear();
    FileDurability::SyncFolderOf(_path);
    return true;
}

void AtomicFileWriter::Discard() {
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
    if (!_temporaryPath.empty()) {
        std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
    }
}

}  // namespace engine
