#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// One line handed to a log sink. `context` names the object the line is about (may be empty);
// `exception` is set for LogLevel::Exception.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;
    std::exception_ptr exception;
};

// Receives every log line; sinks may be called from any thread and must guard themselves.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[Level] message (context)" lines to stderr; the default sink.
class StderrLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Keeps every line in memory so tests can assert on what was logged.
class CapturingLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    // True when some line of the level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

// The platform log every engine and game line goes through. Static so that any code can log without
// plumbing; the sink is swapped by tests (see ScopedLogCapture) and by the application at start-up.
class Log {
public:
    static void Info(std::string_view message, std::string_view context = {});
    static void Warning(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    // Logs an error object; the line's message is "<Kind>: <message>".
    static void Exception(const std::exception_ptr& error, std::string_view context = {});
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Installs a sink (nullptr restores stderr) and returns the one it replaced.
    static std::shared_ptr<ILogSink> SetSink(std::shared_ptr<ILogSink> sink);
    static std::shared_ptr<ILogSink> Sink();

    static std::string_view LevelName(LogLevel level);
};

// Captures the log for the lifetime of the object and restores the previous sink afterwards.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CapturingLogSink& Sink() { return *_sink; }
    const CapturingLogSink* operator->() const { return _sink.get(); }
    CapturingLogSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<CapturingLogSink> _sink;
    std::shared_ptr<ILogSink> _previous;
};

}  // namespace engine
