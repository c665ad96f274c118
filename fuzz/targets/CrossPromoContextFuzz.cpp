// The creative cache's "context.json" as a previous run (or anyone with the folder) left it: the
// cache starts from any text, never deletes outside its folder (a canary beside it survives), hands
// out only paths inside it and keeps no junk after the start. "@ROOT@" in the input stands for the
// cache folder, so that seeds can name paths inside it and beside it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "game/CrosspromoPlugin/Runtime/Scripts/Cache/ContentProvider.h"

namespace {

// Made once per process; left for the system's temporary-file cleanup.
const std::string& Folder() {
    static const std::string* const folder = new std::string([] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobble-fuzz-xpromo-XXXXXX").string();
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
    static engine::Engine engine;  // the settings the module's log reads live in the engine's state
    const std::filesystem::path base = Folder();
    const std::filesystem::path root = base / "xpromo-cache";
    const std::filesystem::path canary = base / "canary.txt";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    std::ofstream(canary) << "alive";
    std::ofstream(root / "data" / "kept.mp4") << "x";
    std::string text(reinterpret_cast<const char*>(data), size);
    for (auto at = text.find("@ROOT@"); at != std::string::npos;
         at = text.find("@ROOT@", at + root.string().size())) {
        text.replace(at, 6, root.string());
    }
    {
        std::ofstream out(root / "context.json", std::ios::binary);
        out << text;
    }
    const auto cache = std::make_shared<Modules::CrossPromo::ContentProvider>(root.string(), nullptr);
    FUZZ_CHECK(std::filesystem::exists(canary), "a file outside the cache was deleted");
    FUZZ_CHECK(cache->IsReady(), "the cache did not start");
    FUZZ_CHECK(cache->Context().JunkFiles.empty(), "junk kept after the start");
    const auto inside = [&](const std::string& path) {
        const auto relative = std::filesystem::path(path).lexically_normal().lexically_relative(root);
        return !relative.empty() && *relative.begin() != "..";
    };
    for (const auto& [url, item] : cache->Context().CachedItems) {
        if (item.FileDescriptor) {
            FUZZ_CHECK(inside(item.FileDescriptor->Path()), "an entry outside the cache survived the start");
        }
    }
    return 0;
}
