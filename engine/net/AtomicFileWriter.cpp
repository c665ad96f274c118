#include "engine/net/AtomicFileWriter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Open(const std::string& path) {
    Discard();
    _path = path;
    // Unique per process and transfer, so two downloads to one destination never share a file.
    _temporaryPath = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCounter);
    _file = std::fopen(_temporaryPath.c_str(), "wbx");
    if (_file == nullptr) {
        _error = "Cannot create file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (_file == nullptr) {
        return false;
    }
    if (size > 0 && std::fwrite(data, 1, size, _file) != size) {
        _error = "Cannot write file " + _path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (_file == nullptr) {
        return false;
    }
    bool flushed = std::fflush(_file) == 0;
    bool closed = std::fclose(_file) == 0;
    _file = nullptr;
    if (!flushed || !closed) {
        _error = "Cannot write file " + _path + ": " + std::strerror(errno);
        std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
        return false;
    }
    if (std::rename(_temporaryPath.c_str(), _path.c_str()) != 0) {
        _error = "Cannot replace file " + _path + ": " + std::strerror(errno);
        std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
        return false;
    }
    _temporaryPath.clear();
    return true;
}

void AtomicFileWriter::Discard() {
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
    if (!_temporaryPath.empty()) {
        std::remove(_temporaryPath.c_str());
        _temporaryPath.clear();
    }
}

}  // namespace engine
