#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/storage/ISerializationHooks.h"

namespace engine {

class ContentReader;

// How a value that is not a record is read. Specialise it for a type with a JSON form of its own;
// the reader already covers numbers, bools, strings, enums (as their number), math types (as
// {"x": .., "y": ..} or {"r": .., ...}), Json, vectors, string-keyed maps, optional and pointers.
template <class T, class Enable = void>
struct ContentTraits;

namespace detail {
// The `$type` table of one polymorphic base (ContentTypes.h).
template <class Base>
class ContentTypeTable;
}  // namespace detail

// A record reads its fields by name: `void ReadFields(ContentReader& reader)` calling
// reader.Field("name", name) for each field. A type that cannot have the member may instead offer
// a free `void ReadContent(ContentReader&, T&)` found by argument-dependent lookup.
template <class T>
concept ContentRecord = requires(T& value, ContentReader& reader) {
    value.ReadFields(reader);
};
template <class T>
concept ContentReadable = requires(T& value, ContentReader& reader) {
    ReadContent(reader, value);
};

// Reads one JSON document into C++ objects, keeping track of the key being read so that every
// error names the file and the key. Missing members leave fields at their defaults; members no
// field asked for are logged as warnings (a misspelt key would otherwise be silently ignored).
// After an object is filled, its OnAfterLoad runs when it implements ISerializationHooks. Every
// failure, the JSON library's included, is a ContentException naming the file and the key.
class ContentReader {
public:
    // Deepest nesting of objects and arrays that content may have (parsing and reading).
    static constexpr std::size_t MaxDepth = 256;
    // The member that names the derived type of a polymorphic record.
    static constexpr const char* TypeKey = "$type";

    ContentReader(std::string file, const Json& root);

    // Parses content text; a syntax error, a number beyond the range of a double or nesting deeper
    // than MaxDepth raises ContentException naming the file and the key at which the text broke off.
    static Json Parse(std::string_view text, const std::string& file);

    const std::string& File() const { return _file; }

    // Reads every value of type T with `read` (given the current JSON value) instead of its
    // built-in form; an error it raises becomes a ContentException at the key being read.
    template <class T>
    ContentReader& AddConverter(std::function<T(const Json&)> read) {
        _converters[std::type_index(typeid(T))] = [read = std::move(read)](const Json& json, void* out) {
            *static_cast<T*>(out) = read(json);
        };
        return *this;
    }
    const Json& Current() const { return *_frames.back().value; }
    // The key being read, e.g. "weapons[2].damage"; empty at the top level.
    std::string KeyPath() const;
    // How many levels below the top the reader is.
    std::size_t KeyDepth() const { return _frames.size() - 1; }

    // Reads the current value (the whole document at first) as a T.
    template <class T>
    void Read(T& out);

    // Reads member `key` of the current object into out; a missing member leaves out unchanged.
    template <class T>
    void Field(const std::string& key, T& out) {
        const Json& object = Current();
        Expect(object.is_object(), "an object");
        _frames.back().used.push_back(key);
        const auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        Scope scope(*this, *it, key);
        Read(out);
    }
    bool HasField(const std::string& key) const;

    // Calls visit(index) with the reader positioned on each element of the current array.
    template <class F>
    void ForEachElement(F&& visit) {
        const Json& array = Current();
        Expect(array.is_array(), "an array");
        for (std::size_t i = 0; i < array.size(); ++i) {
            Scope scope(*this, array[i], i);
            visit(i);
        }
    }
    // Calls visit(key) with the reader positioned on each member of the current object.
    template <class F>
    void ForEachMember(F&& visit) {
        const Json& object = Current();
        Expect(object.is_object(), "an object");
        for (auto it = object.begin(); it != object.end(); ++it) {
            Scope scope(*this, it.value(), it.key());
            visit(it.key());
        }
    }

    // Raises ContentException at the current key.
    [[noreturn]] void Fail(const std::string& problem) const;
    // Raises ContentException at member `key` of the current object (a value that read but is not
    // acceptable, e.g. out of its range).
    [[noreturn]] void FailAt(const std::string& key, const std::string& problem) const;
    // Raises "expected <what>, found <kind of the current value>" unless ok.
    void Expect(bool ok, const char* what) const;
    // Raises ContentException at the current key for an error of the JSON library.
    [[noreturn]] void FailFromJson(const std::exception& error) const;
    // Raises ContentException unless the current value nests at most `levels` deep.
    void ExpectDepthAtMost(std::size_t levels) const;
    // The current object's "$type" text, empty when it has none; marks the member as read.
    std::string TakeTypeName();

private:
    struct Frame {
        const Json* value = nullptr;
        std::string key;
        std::size_t index = 0;
        bool isIndex = false;
        bool typed = false;             // "$type" was read: it is no unknown member
        std::vector<std::string> used;  // members asked for while this frame is a record
    };

    class Scope {
    public:
        Scope(ContentReader& reader, const Json& value, std::string key) : _reader(reader) {
            _reader.ExpectRoomForLevel();
            _reader._frames.push_back(Frame{&value, std::move(key), 0, false, false, {}});
        }
        Scope(ContentReader& reader, const Json& value, std::size_t index) : _reader(reader) {
            _reader.ExpectRoomForLevel();
            _reader._frames.push_back(Frame{&value, {}, index, true, false, {}});
        }
        ~Scope() { _reader._frames.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ContentReader& _reader;
    };

    void WarnUnusedMembers() const;
    void ExpectRoomForLevel() const;
    void BeginRecord();

    bool ReadByConverter(const std::type_index& type, void* out);

    std::string _file;
    std::vector<Frame> _frames;
    std::unordered_map<std::type_index, std::function<void(const Json&, void*)>> _converters;
};

template <class T>
void ContentReader::Read(T& out) {
    try {
        if (!_converters.empty() && ReadByConverter(std::type_index(typeid(T)), &out)) {
            // Read in the converter's own form.
        } else if constexpr (ContentRecord<T>) {
            BeginRecord();
            out.ReadFields(*this);
            WarnUnusedMembers();
        } else if constexpr (ContentReadable<T>) {
            ReadContent(*this, out);
        } else {
            ContentTraits<T>::Read(*this, out);
        }
    } catch (const Json::exception& error) {
        // A reader that used the JSON value directly; the innermost key names the place.
        FailFromJson(error);
    }
    if constexpr (std::is_base_of_v<ISerializationHooks, T>) {
        out.OnAfterLoad();
    }
}

template <>
struct ContentTraits<bool> {
    static void Read(ContentReader& reader, bool& out) {
        reader.Expect(reader.Current().is_boolean(), "true or false");
        out = reader.Current().get<bool>();
    }
};

template <class T>
struct ContentTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(ContentReader& reader, T& out) {
        const Json& value = reader.Current();
        reader.Expect(value.is_number_integer(), "an integer");
        bool fits;
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            fits = number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            out = static_cast<T>(number);
        } else {
            const auto number = value.get<std::int64_t>();
            fits = std::is_signed_v<T>
                       ? number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                             number <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                       : number >= 0 && static_cast<std::uint64_t>(number) <=
                                            static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            out = static_cast<T>(number);
        }
        if (!fits) {
            reader.Fail("the integer " + value.dump() + " is out of range");
        }
    }
};

template <class T>
struct ContentTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(ContentReader& reader, T& out) {
        const Json& value = reader.Current();
        reader.Expect(value.is_number(), "a number");
        const double number = value.get<double>();
        if (number > static_cast<double>(std::numeric_limits<T>::max()) ||
            number < -static_cast<double>(std::numeric_limits<T>::max())) {
            reader.Fail("the number " + value.dump() + " is out of range");
        }
        out = static_cast<T>(number);
    }
};

template <class T>
struct ContentTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(ContentReader& reader, T& out) {
        std::underlying_type_t<T> number{};
        ContentTraits<std::underlying_type_t<T>>::Read(reader, number);
        out = static_cast<T>(number);
    }
};

template <>
struct ContentTraits<std::string> {
    static void Read(ContentReader& reader, std::string& out) {
        reader.Expect(reader.Current().is_string(), "a string");
        out = reader.Current().get<std::string>();
    }
};

// A Json field is copied whole, so its nesting is bounded like the reader's own.
template <>
struct ContentTraits<Json> {
    static void Read(ContentReader& reader, Json& out) {
        reader.ExpectDepthAtMost(ContentReader::MaxDepth - reader.KeyDepth());
        out = reader.Current();
    }
};

template <class T, class A>
struct ContentTraits<std::vector<T, A>> {
    static void Read(ContentReader& reader, std::vector<T, A>& out) {
        reader.Expect(reader.Current().is_array(), "an array");
        out.clear();
        out.resize(reader.Current().size());
        reader.ForEachElement([&](std::size_t i) { reader.Read(out[i]); });
    }
};

template <class Map>
struct ContentStringMapTraits {
    static void Read(ContentReader& reader, Map& out) {
        reader.Expect(reader.Current().is_object(), "an object");
        out.clear();
        reader.ForEachMember([&](const std::string& key) { reader.Read(out[key]); });
    }
};
template <class T, class C, class A>
struct ContentTraits<std::map<std::string, T, C, A>>
    : ContentStringMapTraits<std::map<std::string, T, C, A>> {};
template <class T, class H, class E, class A>
struct ContentTraits<std::unordered_map<std::string, T, H, E, A>>
    : ContentStringMapTraits<std::unordered_map<std::string, T, H, E, A>> {};

template <class T>
struct ContentTraits<std::optional<T>> {
    static void Read(ContentReader& reader, std::optional<T>& out) {
        if (reader.Current().is_null()) {
            out.reset();
            return;
        }
        reader.Read(out.emplace());
    }
};

// An owned record: null is none. A polymorphic T is made from the object's "$type" (ContentTypes).
template <class T>
struct ContentTraits<std::shared_ptr<T>> {
    static void Read(ContentReader& reader, std::shared_ptr<T>& out) {
        if (reader.Current().is_null()) {
            out.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            out = detail::ContentTypeTable<T>::Make(reader);
        } else {
            auto value = std::make_shared<T>();
            reader.Read(*value);
            out = std::move(value);
        }
    }
};

template <class T>
struct ContentTraits<std::unique_ptr<T>> {
    static void Read(ContentReader& reader, std::unique_ptr<T>& out) {
        if (reader.Current().is_null()) {
            out.reset();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            out = detail::ContentTypeTable<T>::Make(reader);
        } else {
            auto value = std::make_unique<T>();
            reader.Read(*value);
            out = std::move(value);
        }
    }
};

// Math values are objects of named components; a missing component keeps its value.
template <>
struct ContentTraits<Vector2> {
    static void Read(ContentReader& reader, Vector2& out) {
        reader.Field("x", out.x);
        reader.Field("y", out.y);
    }
};
template <>
struct ContentTraits<Vector3> {
    static void Read(ContentReader& reader, Vector3& out) {
        reader.Field("x", out.x);
        reader.Field("y", out.y);
        reader.Field("z", out.z);
    }
};
template <>
struct ContentTraits<Vector4> {
    static void Read(ContentReader& reader, Vector4& out) {
        reader.Field("x", out.x);
        reader.Field("y", out.y);
        reader.Field("z", out.z);
        reader.Field("w", out.w);
    }
};
template <>
struct ContentTraits<Vector2Int> {
    static void Read(ContentReader& reader, Vector2Int& out) {
        reader.Field("x", out.x);
        reader.Field("y", out.y);
    }
};
template <>
struct ContentTraits<Quaternion> {
    static void Read(ContentReader& reader, Quaternion& out) {
        reader.Field("x", out.x);
        reader.Field("y", out.y);
        reader.Field("z", out.z);
        reader.Field("w", out.w);
    }
};
template <>
struct ContentTraits<Color> {
    static void Read(ContentReader& reader, Color& out) {
        reader.Field("r", out.r);
        reader.Field("g", out.g);
        reader.Field("b", out.b);
        reader.Field("a", out.a);
    }
};
template <>
struct ContentTraits<Color32> {
    static void Read(ContentReader& reader, Color32& out) {
        reader.Field("r", out.r);
        reader.Field("g", out.g);
        reader.Field("b", out.b);
        reader.Field("a", out.a);
    }
};

}  // namespace engine

#include "engine/storage/ContentTypes.h"  // IWYU pragma: export
