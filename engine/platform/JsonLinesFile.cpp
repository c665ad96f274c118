#include "engine/platform/JsonLinesFile.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

JsonLinesFile::JsonLinesFile(std::string fileName) : _fileName(std::move(fileName)) {}

std::string JsonLinesFile::FilePath() const {
    return Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", _fileName);
}

void JsonLinesFile::Append(const Json& record) {
    std::lock_guard lock(_mutex);
    const auto path = FilePath();
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        File::AppendAllText(path, record.dump() + "\n");
    } catch (const std::exception& error) {
        Log::Error("[Platform] cannot record to " + path + ": " + error.what());
    }
}

std::vector<Json> JsonLinesFile::ReadAll() const {
    std::lock_guard lock(_mutex);
    std::vector<Json> records;
    const auto path = FilePath();
    if (!File::Exists(path)) {
        return records;
    }
    std::istringstream lines(File::ReadAllText(path));
    std::string line;
    while (std::getline(lines, line)) {
        auto record = Json::parse(line, nullptr, false);
        if (!record.is_discarded()) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

void JsonLinesFile::Clear() {
    std::lock_guard lock(_mutex);
    File::Delete(FilePath());
}

}  // namespace engine
