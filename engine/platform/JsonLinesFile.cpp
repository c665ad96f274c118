#include "engine/platform/JsonLinesFile.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/ApplicationPaths.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

// False for a missing or empty file: only a line left without its line feed (a writer killed
// mid-append) needs one before the next record.
bool EndsInTornLine(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) {
        return false;
    }
    file.seekg(-1, std::ios::end);
    char last = '\n';
    file.get(last);
    return file && last != '\n';
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::string fileName) : _fileName(std::move(fileName)) {}

std::string JsonLinesFile::FilePath() const {
    return Path::Combine(ApplicationPaths::PersistentDataPath(), "platform", _fileName);
}

void JsonLinesFile::Append(const Json& record) {
    std::lock_guard lock(_mutex);
    const auto path = FilePath();
    try {
        Directory::CreateDirectory(Path::GetDirectoryName(path));
        // The torn line is lost either way; the line feed keeps it from swallowing this record.
        const std::string line = record.dump() + "\n";
        File::AppendAllText(path, EndsInTornLine(path) ? "\n" + line : line);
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
