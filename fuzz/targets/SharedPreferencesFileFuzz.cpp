// SharedPreferencesFile over any file content: it loads (a damaged file set aside), a commit
// succeeds, and a later load sees every text value the file held plus the committed one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Json.h"
#include "engine/platform/android/SharedPreferencesFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Made once per process; left for the system's temporary-file cleanup, as a fuzzing process ends
// by being killed as often as by returning.
const std::string& Folder() {
    static const std::string* const folder = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobble-fuzz-prefs-XXXXXX").string();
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
    fuzz::Input input(data, size);
    const std::string folder = Folder() + "/run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/prefs.json";
    {
        std::ofstream out(path, std::ios::binary);
        out << input.All();
    }
    engine::SharedPreferencesFile first(folder, "prefs");
    FUZZ_CHECK(first.Commit({{"fuzz-key", std::string("fuzz-value")}}), "a commit failed");
    const engine::SharedPreferencesFile second(folder, "prefs");
    FUZZ_CHECK(second.Get("fuzz-key") == std::optional<std::string>("fuzz-value"),
               "the committed value is lost");
    const engine::Json held = engine::Json::parse(input.All(), nullptr, false);
    if (held.is_object()) {
        for (const auto& [key, value] : held.items()) {
            if (value.is_string() && key != "fuzz-key") {
                FUZZ_CHECK(second.Get(key) == first.Get(key), "a commit lost a value the file held");
            }
        }
    }
    return 0;
}
