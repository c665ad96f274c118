/*
 * Routes log lines from any thread to one process-wide sink. The Log methods build an entry, fetch
 * the current sink under a mutex and call it after the mutex is released. SetSink exchanges the
 * sink under that same mutex and hands back the old one, which is how ScopedLogCapture puts the
 * earlier sink back.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <typeinfo>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold SinkMutex while they use the returned reference. Being a local static, the
// slot is filled on first use, so logging works even during static initialization.
std::shared_ptr<ILogSink>& SinkSlot() {
    static std::shared_ptr<ILogSink> sink = std::make_shared<StderrLogSink>();
    return sink;
}

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) {
        return "null";
    }
    // Rethrowing is the way to learn what an exception_ptr holds. The first matching handler wins,
    // so the engine's own type comes before std::exception to keep its kind name.
    try {
        std::rethrow_exception(error);
    } catch (const engine::Exception& e) {
        return std::string(e.KindName()) + ": " + e.Message();
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace

void StderrLogSink::Write(const LogEntry& entry) {
    // The line is assembled first and written with one call, rather than piece by piece.
    std::string line = "[" + std::string(Log::LevelName(entry.level)) + "] " + entry.message;
    if (!entry.context.empty()) {
        line += " (" + entry.context + ")";
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CapturingLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::lock_guard lock(_mutex);
    return _entries;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        if (entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t CapturingLogSink::Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}

void Log::Warning(std::string_view message, std::string_view context) {
    Write(LogLevel::Warning, message, context);
}

void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Exception(const std::exception_ptr& error, std::string_view context) {
    auto sink = Sink();
    sink->Write(LogEntry{LogLevel::Exception, DescribeError(error), std::string(context), error});
}

void Log::Exception(const std::exception& error, std::string_view context) {
    std::string text;
    if (const auto* ours = dynamic_cast<const engine::Exception*>(&error)) {
        text = std::string(ours->KindName()) + ": " + ours->Message();
    } else {
        text = std::string("std::exception: ") + error.what();
    }
    // A plain reference carries no exception_ptr, so the entry's `exception` stays null here,
    // unlike in the overload above.
    Sink()->Write(LogEntry{LogLevel::Exception, std::move(text), std::string(context), nullptr});
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    Sink()->Write(LogEntry{level, std::string(message), std::string(context), nullptr});
}

std::shared_ptr<ILogSink> Log::SetSink(std::shared_ptr<ILogSink> sink) {
    if (!sink) {
        sink = std::make_shared<StderrLogSink>();
    }
    std::lock_guard lock(SinkMutex());
    // After the swap `sink` holds the replaced one, so the slot is not left empty at any point.
    std::swap(SinkSlot(), sink);
    return sink;
}

std::shared_ptr<ILogSink> Log::Sink() {
    // The returned shared_ptr keeps the sink alive if another thread replaces it in the middle of
    // a write. Because the lock ends here, a sink may itself log without deadlocking on this
    // mutex.
    std::lock_guard lock(SinkMutex());
    return SinkSlot();
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

// `_sink` is declared before `_previous` and so is initialized first, which SetSink relies on
// here.
ScopedLogCapture::ScopedLogCapture()
    : _sink(std::make_shared<CapturingLogSink>()), _previous(Log::SetSink(_sink)) {}

ScopedLogCapture::~ScopedLogCapture() {
    // Puts back whatever was installed at construction, so nested captures must end in reverse
    // order.
    Log::SetSink(_previous);
}

}  // namespace engine
