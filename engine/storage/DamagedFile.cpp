/*
 * Moves a damaged file to a free name beside it by trying names in turn, letting File::Move decide
 * whether each one is taken instead of checking first.
 */
#include "engine/storage/DamagedFile.h"

#include <cerrno>
#include <ctime>

#include "engine/base/DateTime.h"
#include "engine/storage/File.h"
#include "engine/storage/FileSystemException.h"

namespace engine {

namespace {

constexpr int kMaxCounter = 100000;

std::string UtcStamp() {
    const auto now = static_cast<std::time_t>(DateTime::UtcNow().ToUnixTimeSeconds());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

std::string DamagedFile::SetAside(const std::string& path) {
    const std::string stem = path + ".corrupt-" + UtcStamp();
    // The first try has no number, so a second call within the same second finds that name taken
    // and gets "-1".
    for (int n = 0; n <= kMaxCounter; ++n) {
        const std::string target = n == 0 ? stem : stem + "-" + std::to_string(n);
        try {
            File::Move(path, target);  // never replaces: a taken name is AlreadyExists
            return target;
        } catch (const FileSystemException& error) {
            // Another name helps only when this one is taken; other failures go straight to the
            // caller.
            if (error.Kind() != IOErrorKind::AlreadyExists) {
                throw;
            }
        }
    }
    throw FileSystemException::FromErrno(EEXIST, "Could not set aside file", path);
}

}  // namespace engine
