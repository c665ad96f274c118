#include "engine/base/FileDurability.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace engine {

namespace {

// When this process started, as the file system's clock sees it, less the stamping margin.
const std::filesystem::file_time_type kProcessStart =
    std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);

}  // namespace

void FileDurability::SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = std::filesystem::path(".");
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool FileDurability::IsLeftByEndedRun(const std::filesystem::directory_entry& entry,
                                      std::string_view writerPid) {
    std::error_code error;
    if (entry.last_write_time(error) < kProcessStart && !error) {
        return true;
    }
    if (writerPid.size() > 9) {
        return true;  // no process number is that long
    }
    int pid = 0;
    for (const char digit : writerPid) {
        pid = pid * 10 + (digit - '0');
    }
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace engine
