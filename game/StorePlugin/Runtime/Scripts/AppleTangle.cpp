/*
 * Reads the Apple root certificate from disk anew on each call and hands back its raw bytes;
 * nothing is cached here.
 */
#include "game/StorePlugin/Runtime/Scripts/AppleTangle.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace Modules::Store {

std::vector<unsigned char> AppleTangle::Data() {
    const std::string path =
        engine::Path::Combine(engine::ApplicationPaths::PersistentDataPath(), "platform", FileName);
    try {
        if (engine::File::Exists(path)) {
            auto bytes = engine::File::ReadAllBytes(path);
            if (!bytes.empty()) {
                return std::vector<unsigned char>(bytes.begin(), bytes.end());
            }
        }
    } catch (const std::exception&) {
    }
    // A missing file, an empty file and a read that throws a std::exception all end here, so
    // callers must check for an empty vector.
    engine::Log::Error("Can't find the class with data for an Apple purchases verification!");
    return {};
}

}  // namespace Modules::Store
