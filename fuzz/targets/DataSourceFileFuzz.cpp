// A file source over any bytes: two bytes (little-endian) give the length of the actual file, which
// follows; the rest is the backup (an empty one: no file). Load always gives a model: one of the files' or
// the constructor's.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"
#include "game/CairnetPlugin/Runtime/Storage/FileSystemDataSource.h"

namespace {

struct Model : Modules::Cairnet::Storage::DataModel {
    int generation = -1;
    std::string note;

    template <class Io>
    void ReadFields(Io& io) {
        io.Field("generation", generation);
        io.Field("note", note);
    }
};

// Made once per process; left for the system's temporary-file cleanup.
const std::string& Folder() {
    static const std::string* const folder = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobble-fuzz-source-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }());
    return *folder;
}

void Write(const std::string& path, std::string_view bytes) {
    if (!bytes.empty()) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::Input input(data, size);
    const std::string folder = Folder() + "/run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::size_t length = input.Byte();
    length |= static_cast<std::size_t>(input.Byte()) << 8;
    const std::string_view rest = input.Rest();
    length = std::min(length, rest.size());
    Write(folder + "/Model.dat", rest.substr(0, length));
    Write(folder + "/Model_bak.dat", rest.substr(length));
    namespace Storage = Modules::Cairnet::Storage;
    auto source = std::make_shared<Storage::FileSystemDataSource<Model>>(
        folder + "/Model.dat", std::make_shared<Storage::CommonFileSystemStorage>(),
        std::make_shared<Modules::Cairnet::Serialization::BsonDataSerializer>());
    source->Load();
    FUZZ_CHECK(source->Model() != nullptr, "a model is loaded");
    return 0;
}
