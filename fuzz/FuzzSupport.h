#pragma once

// Shared by the fuzz targets: a failed property check aborts with a message (libFuzzer and the
// replay program both report an abort as a crash), and the input is split into the pieces a target
// feeds its parser.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz property failed at %s:%d: %s\n", __FILE__, __LINE__, what); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// The input read front to back: a selector byte, then pieces separated by NUL bytes.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : _text(reinterpret_cast<const char*>(data), size) {}

    std::string_view All() const { return _text; }
    bool Empty() const { return _text.empty(); }
    // The next byte (0 at the end).
    std::uint8_t Byte() {
        if (_text.empty()) {
            return 0;
        }
        const auto value = static_cast<std::uint8_t>(_text.front());
        _text.remove_prefix(1);
        return value;
    }
    // The text up to the next NUL (dropped), or the rest.
    std::string_view Piece() {
        const std::size_t end = _text.find('\0');
        const std::string_view piece = _text.substr(0, end);
        _text.remove_prefix(end == std::string_view::npos ? _text.size() : end + 1);
        return piece;
    }
    std::string_view Rest() {
        const std::string_view rest = _text;
        _text = {};
        return rest;
    }

private:
    std::string_view _text;
};

// Drops every log line (the parsers log what they skip; at millions of inputs that is noise). The
// lines are still formatted, so formatting stays under test.
class NullLogSink : public engine::ILogSink {
public:
    void Write(const engine::LogEntry&) override {}
};
inline void QuietLog() {
    static const bool installed = [] {
        engine::Log::SetSink(std::make_shared<NullLogSink>());
        return true;
    }();
    (void)installed;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace fuzz
