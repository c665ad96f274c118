#include "engine/storage/ContentReader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/storage/ContentException.h"

namespace engine {

namespace {

const char* KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "binary data";
    }
}

// Where the parser is, for naming the key of a syntax error. Elements are counted as they start.
struct ParsePosition {
    struct Level {
        bool isArray = false;
        std::string key;
        long index = -1;
    };
    std::vector<Level> levels;

    void CountElement() {
        if (!levels.empty() && levels.back().isArray) {
            ++levels.back().index;
        }
    }

    std::string Path() const {
        std::string path;
        for (const Level& level : levels) {
            if (level.isArray) {
                if (level.index >= 0) {
                    path += "[" + std::to_string(level.index) + "]";
                }
            } else if (!level.key.empty()) {
                if (!path.empty()) {
                    path += '.';
                }
                path += level.key;
            }
        }
        return path;
    }
};

}  // namespace

ContentReader::ContentReader(std::string file, const Json& root) : _file(std::move(file)) {
    _frames.push_back(Frame{&root, {}, 0, false, {}});
}

Json ContentReader::Parse(std::string_view text, const std::string& file) {
    ParsePosition position;
    auto track = [&position](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                position.CountElement();
                position.levels.push_back({false, {}, -1});
                break;
            case Json::parse_event_t::array_start:
                position.CountElement();
                position.levels.push_back({true, {}, -1});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!position.levels.empty()) {
                    position.levels.pop_back();
                }
                break;
            case Json::parse_event_t::key:
                if (!position.levels.empty()) {
                    position.levels.back().key = parsed.get<std::string>();
                }
                break;
            case Json::parse_event_t::value:
                position.CountElement();
                break;
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), track);
    } catch (const Json::parse_error& error) {
        std::string problem = error.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep its description.
        if (const auto close = problem.find("] ");
            problem.starts_with("[json.") && close != std::string::npos) {
            problem.erase(0, close + 2);
        }
        throw ContentException(file, position.Path(), problem);
    }
}

std::string ContentReader::KeyPath() const {
    std::string path;
    for (std::size_t i = 1; i < _frames.size(); ++i) {
        const Frame& frame = _frames[i];
        if (frame.isIndex) {
            path += "[" + std::to_string(frame.index) + "]";
        } else {
            if (!path.empty()) {
                path += '.';
            }
            path += frame.key;
        }
    }
    return path;
}

bool ContentReader::HasField(const std::string& key) const {
    const Json& object = Current();
    return object.is_object() && object.contains(key);
}

void ContentReader::Fail(const std::string& problem) const {
    throw ContentException(_file, KeyPath(), problem);
}

void ContentReader::Expect(bool ok, const char* what) const {
    if (!ok) {
        Fail(std::string("expected ") + what + ", found " + KindOf(Current()));
    }
}

void ContentReader::WarnUnusedMembers() const {
    const Frame& frame = _frames.back();
    for (auto it = frame.value->begin(); it != frame.value->end(); ++it) {
        if (std::find(frame.used.begin(), frame.used.end(), it.key()) == frame.used.end()) {
            std::string key = KeyPath();
            key += key.empty() ? it.key() : "." + it.key();
            Log::Warning("[Content] \"" + _file + "\" has a key that no field reads: \"" + key + "\"");
        }
    }
}

}  // namespace engine
