// The editor's restore list ("Assets/Plugins/InternalRestorePrefs.json" under the project folder)
// over any file content; the whole input is the file. Opening never raises: a file that does not
// read is set aside and the list starts empty. What it kept saves and opens again unchanged.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/ApplicationPaths.h"
#include "fuzz/FuzzSupport.h"
#include "game/StorePlugin/Runtime/Scripts/InternalRestorePrefs.h"

namespace {

using Modules::Store::InternalRestorePrefs;

// Made once per process; left for the system's temporary-file cleanup.
const std::string& Folder() {
    static const std::string* const folder = new std::string([] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tobble-fuzz-restore-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }());
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string project = Folder() + "/run";
    std::filesystem::remove_all(project);
    engine::ApplicationPaths::SetProjectPath(project);
    const std::filesystem::path file = InternalRestorePrefs::FilePath();
    std::filesystem::create_directories(file.parent_path());
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const InternalRestorePrefs first = InternalRestorePrefs::Open();
    const auto items = first.GetStoreItems();
    for (auto item = items.begin(); item != items.end(); ++item) {
        FUZZ_CHECK(std::find(item + 1, items.end(), *item) == items.end(), "a product listed twice");
    }
    first.Save();
    FUZZ_CHECK(InternalRestorePrefs::Open().GetStoreItems() == items, "a kept product does not read back");
    return 0;
}
