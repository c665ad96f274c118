#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace engine {

// An append-only log of JSON records, one per line, that a test or a developer can read while the
// program runs: each Append is on disk when it returns. The vendor stand-ins keep what they "sent"
// in these files under <persistent-data>/platform/. Thread-safe; lines keep the order of the calls.
class JsonLinesFile {
public:
    // A file name under <persistent-data>/platform/, resolved when first written.
    explicit JsonLinesFile(std::string fileName);

    // Starts a new line first when the file ends in a torn line, so the record is never glued to it.
    void Append(const Json& record);
    std::string FilePath() const;
    // The records on disk, in order; a damaged or torn line is skipped.
    std::vector<Json> ReadAll() const;
    // Empties the file (a fresh start for tests).
    void Clear();

private:
    std::string _fileName;
    mutable std::mutex _mutex;
};

}  // namespace engine
