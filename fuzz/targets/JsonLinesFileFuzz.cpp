// JsonLinesFile over any file content: reading skips damaged lines, and a record appended after
// whatever the file held reads back as the last record, the earlier ones kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/storage/ApplicationPaths.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Made once per process; left for the system's temporary-file cleanup, as a fuzzing process ends
// by being killed as often as by returning.
const std::string& Folder() {
    static const std::string* const folder = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobble-fuzz-lines-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        engine::ApplicationPaths::SetPersistentDataPath(pattern);
        return pattern;
    }());
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    Folder();
    engine::JsonLinesFile file("fuzz.jsonl");
    std::filesystem::create_directories(std::filesystem::path(file.FilePath()).parent_path());
    {
        std::ofstream out(file.FilePath(), std::ios::binary | std::ios::trunc);
        out << input.All();
    }
    const std::vector<engine::Json> before = file.ReadAll();
    const engine::Json record = {{"event", "fuzz"}, {"n", 1}};
    file.Append(record);
    const std::vector<engine::Json> after = file.ReadAll();
    FUZZ_CHECK(!after.empty() && after.back() == record, "the appended record does not read back");
    FUZZ_CHECK(after.size() == before.size() + 1, "appending changed the records before it");
    return 0;
}
