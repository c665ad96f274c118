#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace TobbleTestSupport {

// A fresh folder of its own under the system's temporary folder ("<prefix>-XXXXXX", made by
// mkdtemp, so parallel runs and earlier crashed runs never share it), removed with everything in it
// at the end.
class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "tobble-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // Removes every folder a TempFolder with this prefix left behind (a killed child process never
    // removes its own).
    static void RemoveLeftBy(std::string_view prefix) {
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                std::filesystem::remove_all(entry.path(), ignored);
            }
        }
    }
    // The path of an entry in the folder, as text.
    std::string operator/(std::string_view name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

}  // namespace TobbleTestSupport
