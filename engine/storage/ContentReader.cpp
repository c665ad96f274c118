/*
 * Turns JSON text into a document and walks it while remembering the key in hand, so that errors
 * can name their place. Parse follows the parser's events with its own position stack, since no
 * document exists yet at that point. Reading uses a stack of frames instead: each step into a
 * member or element pushes one, and KeyPath joins them into text. Failures are funnelled through
 * Fail or FailAt, which add file and key. For records, BeginRecord and WarnUnusedMembers bracket
 * the field reads to find keys that nothing asked for.
 */
#include "engine/storage/ContentReader.h"

#include <algorithm>
#include <utility>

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
        // Starts at -1 so that the first element counted becomes index 0.
        long index = -1;
    };
    std::vector<Level> levels;

    void CountElement() {
        if (!levels.empty() && levels.back().isArray) {
            ++levels.back().index;
        }
    }

    // An object at key "a", an array at index 2 and an object at key "b" give "a[2].b". A level
    // with no key or element yet adds nothing.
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

// The library's description without its "[json.exception.parse_error.101] " prefix.
std::string LibraryProblem(const std::exception& error) {
    std::string problem = error.what();
    if (const auto close = problem.find("] "); problem.starts_with("[json.") && close != std::string::npos) {
        problem.erase(0, close + 2);
    }
    return problem;
}

// Whether a value nests more than `levels` objects and arrays deep; iterative, so any depth is safe.
bool DeeperThan(const Json& root, std::size_t levels) {
    // The root counts as depth 1 and scalars add no depth: [[1]] is deeper than 1 level but not
    // deeper than 2.
    std::vector<std::pair<const Json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) {
            continue;
        }
        if (depth > levels) {
            return true;
        }
        for (const Json& child : *value) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return false;
}

}  // namespace

// The frame keeps a pointer to root, so the document must outlive the reader. This first frame has
// no key and is never popped by a Scope.
ContentReader::ContentReader(std::string file, const Json& root) : _file(std::move(file)) {
    _frames.push_back(Frame{&root, {}, 0, false, false, {}});
}

Json ContentReader::Parse(std::string_view text, const std::string& file) {
    ParsePosition position;
    auto enter = [&](bool isArray) {
        // The new container is itself an element of the array around it, so it is counted before
        // its own level is pushed.
        position.CountElement();
        // Checked before the push: 256 levels may be open, and the 257th raises with the path of
        // the container that broke the limit.
        if (position.levels.size() >= MaxDepth) {
            throw ContentException(file, position.Path(),
                                   "nesting deeper than " + std::to_string(MaxDepth) + " levels");
        }
        position.levels.push_back({isArray, {}, -1});
    };
    auto track = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                enter(false);
                break;
            case Json::parse_event_t::array_start:
                enter(true);
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!position.levels.empty()) {
                    // The parent's key or index is left in place, so an error just after a nested
                    // value still names that value.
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
        // Returning false would make the library discard the value.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), track);
    } catch (const Json::exception& error) {
        // Syntax errors, and numbers beyond a double ("1e400") alike.
        throw ContentException(file, position.Path(), LibraryProblem(error));
    }
}

std::string ContentReader::KeyPath() const {
    std::string path;
    // Skips the root frame, which has no key. Frames "weapons", 2 and "damage" give
    // "weapons[2].damage".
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

// A value that is not an object simply has no fields. The test does not mark the key as used, so a
// member that is only tested still draws the warning.
bool ContentReader::HasField(const std::string& key) const {
    const Json& object = Current();
    return object.is_object() && object.contains(key);
}

void ContentReader::Fail(const std::string& problem) const {
    throw ContentException(_file, KeyPath(), problem);
}

void ContentReader::FailAt(const std::string& key, const std::string& problem) const {
    std::string path = KeyPath();
    path += path.empty() ? key : "." + key;
    throw ContentException(_file, path, problem);
}

void ContentReader::Expect(bool ok, const char* what) const {
    if (!ok) {
        Fail(std::string("expected ") + what + ", found " + KindOf(Current()));
    }
}

// Returns false when no converter is registered, which sends Read on to the built-in form. The out
// pointer must address an object of exactly the given type, since the converter casts it back
// unchecked.
bool ContentReader::ReadByConverter(const std::type_index& type, void* out) {
    const auto it = _converters.find(type);
    if (it == _converters.end()) {
        return false;
    }
    try {
        it->second(Current(), out);
    } catch (const ContentException&) {
        // Already names its file and key, perhaps a deeper one, so it passes unchanged.
        throw;
    } catch (const Json::exception&) {
        // Left to the catch in Read, which strips the library's prefix through FailFromJson.
        throw;
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    return true;
}

void ContentReader::FailFromJson(const std::exception& error) const {
    Fail(LibraryProblem(error));
}

// The Json field reader passes MaxDepth less the current key depth, so at key depth 2 the value
// may nest 254 levels. The message therefore quotes the overall limit.
void ContentReader::ExpectDepthAtMost(std::size_t levels) const {
    if (DeeperThan(Current(), levels)) {
        Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
    }
}

void ContentReader::ExpectRoomForLevel() const {
    // The root frame is included in the size, so up to 256 levels fit below it.
    if (_frames.size() > MaxDepth) {
        Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
    }
}

std::string ContentReader::TakeTypeName() {
    const Json& object = Current();
    Expect(object.is_object(), "an object");
    const auto it = object.find(TypeKey);
    if (it == object.end()) {
        return {};
    }
    if (!it->is_string()) {
        // Enters the member so that the error names "$type" rather than the object holding it.
        Scope scope(*this, *it, TypeKey);
        Fail(std::string("expected a type name (a string), found ") + KindOf(*it));
    }
    // Kept apart from the used list because BeginRecord clears that list when the record is read
    // afterwards on this same frame.
    _frames.back().typed = true;
    return it->get<std::string>();
}

void ContentReader::BeginRecord() {
    Expect(Current().is_object(), "an object");
    Frame& frame = _frames.back();
    // One frame can be read more than once, and keys asked for by an earlier read must not hide
    // unread ones now.
    frame.used.clear();
    if (frame.typed) {
        frame.used.emplace_back(TypeKey);
    }
}

// Must run after ReadFields, with the record's own frame back on top. BeginRecord has already
// ensured an object, which the key() calls need.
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
