/*
 * Turns a byte stream of tagged records into a Graph of objects and back. Reader passes over the
 * records once, filing objects, strings, libraries and class layouts under their ids and noting
 * each reference as pending; only then does it link the references, look up the root and refuse
 * cycles. Writer first walks the graph from its root to number the objects, then writes one flat
 * record per object, with references by id. Both sides use FitsMember and FitsElement, so a value
 * is held to the same type rule when written and when read.
 */
#include "engine/storage/ObjectGraph.h"

#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace engine::objectgraph {
namespace {

// The byte that opens each record. The values are part of the stored format, so changing one makes
// existing data unreadable.
enum Record : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kNullMultiple256 = 13,
    kNullMultiple = 14,
    kArraySingleString = 17,
};

// Placeholder index in a reference that has been read but not yet linked. Resolve replaces each
// one or fails, so none is left in a finished graph.
constexpr std::size_t kNoObject = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kArraySuffix = "[]";

bool IsArrayTypeName(std::string_view name) {
    // The size test is strict, so a bare "[]" with no element name does not count as an array
    // type.
    return name.size() > kArraySuffix.size() && name.ends_with(kArraySuffix);
}
std::string_view ElementTypeName(std::string_view arrayName) {
    return arrayName.substr(0, arrayName.size() - kArraySuffix.size());
}

// Guards the cast from a raw byte to PrimitiveType. A new primitive type needs a case here and in
// PrimitiveKind, ReadPrimitive and WriteMember.
bool IsKnownPrimitive(std::uint8_t type) {
    switch (static_cast<PrimitiveType>(type)) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt32:
            return true;
    }
    return false;
}

Value::Kind PrimitiveKind(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return Value::Kind::Boolean;
        case PrimitiveType::Int32:
            return Value::Kind::Int32;
        case PrimitiveType::Int64:
            return Value::Kind::Int64;
        case PrimitiveType::UInt32:
            return Value::Kind::UInt32;
    }
    return Value::Kind::Null;
}

// Whether an object may stand where a member of the type (or an element of the array) refers.
bool FitsMember(const MemberType& type, const Object& target) {
    switch (type.kind) {
        case MemberKind::StringArray:
            return target.kind == Object::Kind::StringArray;
        case MemberKind::Class:
            // An array member carries its type as "Name[]", while the array object carries only
            // the element name. So a member of type "Item[]" takes a ClassArray whose className is
            // "Item", from the same library.
            if (IsArrayTypeName(type.className)) {
                return target.kind == Object::Kind::ClassArray &&
                       target.className == ElementTypeName(type.className) && target.library == type.library;
            }
            // Names and libraries must match exactly; there is no notion of a derived class
            // standing in for its base.
            return target.kind == Object::Kind::Class && target.className == type.className &&
                   target.library == type.library;
        default:
            return false;
    }
}

// Elements of a string array are not objects, so with such an array this is always false, and an
// object reference in it is refused.
bool FitsElement(const Object& array, const Object& target) {
    return array.kind == Object::Kind::ClassArray && target.kind == Object::Kind::Class &&
           target.className == array.className && target.library == array.library;
}

// ---------------------------------------------------------------------------------------------
// Reading

class Reader {
public:
    // Both arguments are only borrowed and must outlive the reader. An instance serves for one
    // Run, which moves the graph out.
    Reader(std::span<const std::uint8_t> data, const Limits& limits) : _data(data), _limits(limits) {}

    Graph Run() {
        if (_data.size() > _limits.maxInputBytes) {
            Fail("the stream is larger than the limit");
        }
        if (NextRecord() != kHeader) {
            Fail("the stream does not start with a header");
        }
        const std::int32_t rootId = I32();
        I32();  // header id, unused
        // The two version numbers are read in order, 1 and then 0. The second is read only if the
        // first matched, which does no harm since a mismatch ends the reading anyway.
        if (I32() != 1 || I32() != 0) {
            Fail("unsupported format version");
        }
        for (;;) {
            const std::uint8_t record = NextRecord();
            if (record == kMessageEnd) {
                break;
            }
            ReadTopLevel(record);
        }
        // The end record must be the last byte, so extra data behind a complete message is an
        // error.
        if (_pos != _data.size()) {
            Fail("data after the message end");
        }
        // The order matters: until Resolve has run, references hold kNoObject, which CheckAcyclic
        // would use as an index.
        Resolve();
        _graph.root = ResolveRoot(rootId);
        CheckAcyclic();
        return std::move(_graph);
    }

private:
    struct Target {
        bool isString = false;
        std::size_t index = 0;  // into _strings or _graph.objects
    };
    // A reference still to be linked: the object that holds it, whether slot counts members or
    // elements, the id it names, and where its record starts, for the error message.
    struct Pending {
        std::size_t object = 0;
        bool isMember = false;
        std::size_t slot = 0;
        std::int32_t id = 0;
        std::size_t offset = 0;
    };
    // The shape of a class, filed under the id of the first object that had it. Later objects of
    // the class name that id instead of repeating the shape.
    struct Layout {
        std::string className;
        std::string library;
        std::vector<std::pair<std::string, MemberType>> members;
    };

    // Reports the current _pos, which is why Resolve moves _pos back to the reference it is
    // working on.
    [[noreturn]] void Fail(std::string_view problem) const {
        throw SerializationException(std::string(problem) + " (at byte " + std::to_string(_pos) + ")");
    }

    void Need(std::size_t count) const {
        // _pos never exceeds the size, so the subtraction cannot wrap, whereas _pos + count could.
        if (_data.size() - _pos < count) {
            Fail("the stream ends early");
        }
    }
    std::uint8_t U8() {
        Need(1);
        return _data[_pos++];
    }
    // Little-endian: the first byte is the lowest. The bytes 2C 01 00 00 give 0x2C + (1 << 8) =
    // 300.
    std::uint64_t Raw(std::size_t bytes) {
        Need(bytes);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            v |= static_cast<std::uint64_t>(_data[_pos + i]) << (8 * i);
        }
        _pos += bytes;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }
    std::int32_t Id() {
        const std::int32_t id = I32();
        if (id <= 0) {
            Fail("an id must be positive");
        }
        return id;
    }
    // Reads a signed count and accepts 0 up to and including limit. The negative test must come
    // first, since the cast would turn a negative number into a huge one.
    std::size_t Count(std::size_t limit, std::string_view what) {
        const std::int32_t count = I32();
        if (count < 0 || static_cast<std::size_t>(count) > limit) {
            Fail(std::string(what) + " out of range");
        }
        return static_cast<std::size_t>(count);
    }
    // The length comes first, seven bits per byte with the lowest group in front; a set top bit
    // means another byte follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. At most five bytes
    // are taken, as the sixth would have shift 35.
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                Fail("malformed string length");
            }
            const std::uint8_t b = U8();
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        // Both checks come before the string is built, so a false length allocates nothing.
        if (length > _limits.maxStringBytes) {
            Fail("a string is longer than the limit");
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(_data.data() + _pos), length);
        _pos += length;
        // Counts class, member and library names as well as string values; Resolve goes on adding
        // to the same total.
        _textBytes += length;
        return text;
    }

    // Every record passes through here, including those inside members and arrays, so maxRecords
    // covers the whole stream.
    std::uint8_t NextRecord() {
        if (++_records > _limits.maxRecords) {
            Fail("more records than the limit");
        }
        return U8();
    }

    // Strings and objects share one id space, so a string may not reuse an object's id. Libraries
    // are kept in a separate table.
    void Define(std::int32_t id, Target target) {
        if (!_ids.emplace(id, target).second) {
            Fail("duplicate id " + std::to_string(id));
        }
    }

    // A library must have been read before the record that names it. Unlike object references,
    // these are not put off until the end.
    const std::string& Library(std::int32_t id) {
        const auto it = _libraries.find(id);
        if (it == _libraries.end()) {
            Fail("unknown library id " + std::to_string(id));
        }
        return it->second;
    }

    std::size_t NewObject(Object object) {
        _graph.objects.push_back(std::move(object));
        return _graph.objects.size() - 1;
    }

    // The text is kept under its id as well as returned, because other members or elements may
    // refer to it later.
    std::string ReadString() {
        const std::int32_t id = Id();
        std::string text = Text();
        _strings.push_back(text);
        Define(id, {true, _strings.size() - 1});
        return text;
    }

    void ReadTopLevel(std::uint8_t record) {
        switch (record) {
            case kLibrary: {
                const std::int32_t id = Id();
                std::string name = Text();
                if (!_libraries.emplace(id, std::move(name)).second) {
                    Fail("duplicate library id " + std::to_string(id));
                }
                return;
            }
            case kClassWithMembersAndTypes:
                return ReadClassWithTypes();
            case kClassWithId: {
                const std::int32_t id = Id();
                // The layout must already be known, so the object that introduced it has to come
                // earlier in the stream.
                const auto layout = _layouts.find(I32());
                if (layout == _layouts.end()) {
                    Fail("unknown metadata id");
                }
                return ReadClassValues(id, layout->second);
            }
            case kObjectString:
                ReadString();
                return;
            case kArraySingleString: {
                const std::int32_t id = Id();
                const std::size_t length = Count(_limits.maxArrayLength, "array length");
                Object array;
                array.kind = Object::Kind::StringArray;
                // The object is stored and its id defined before the elements are read, so a
                // duplicate id is refused before any of them.
                const std::size_t index = NewObject(std::move(array));
                Define(id, {false, index});
                return ReadElements(index, length);
            }
            case kBinaryArray: {
                const std::int32_t id = Id();
                if (U8() != 0) {
                    Fail("only single-dimension arrays are accepted");
                }
                if (I32() != 1) {
                    Fail("only arrays of rank 1 are accepted");
                }
                const std::size_t length = Count(_limits.maxArrayLength, "array length");
                if (U8() != static_cast<std::uint8_t>(MemberKind::Class)) {
                    Fail("only class arrays are accepted");
                }
                Object array;
                array.kind = Object::Kind::ClassArray;
                array.className = Text();
                // The library id follows the element class name. Writer puts the fields out in the
                // same order.
                array.library = Library(I32());
                const std::size_t index = NewObject(std::move(array));
                Define(id, {false, index});
                return ReadElements(index, length);
            }
            default:
                Fail("unknown record type " + std::to_string(record));
        }
    }

    // The stream lists all member names, then all kinds, then the extra type details, then the
    // library of the class, so each needs a pass of its own. Primitive members have one detail
    // byte, class members a name and a library id, and the other kinds nothing.
    void ReadClassWithTypes() {
        const std::int32_t id = Id();
        Layout layout;
        layout.className = Text();
        const std::size_t count = Count(_limits.maxMembers, "member count");
        layout.members.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            layout.members[i].first = Text();
            // Compares each name with those before it; maxMembers bounds the cost.
            for (std::size_t k = 0; k < i; ++k) {
                if (layout.members[k].first == layout.members[i].first) {
                    Fail("duplicate member name");
                }
            }
        }
        for (auto& member : layout.members) {
            const std::uint8_t kind = U8();
            switch (kind) {
                case static_cast<std::uint8_t>(MemberKind::Primitive):
                case static_cast<std::uint8_t>(MemberKind::String):
                case static_cast<std::uint8_t>(MemberKind::Class):
                case static_cast<std::uint8_t>(MemberKind::StringArray):
                    member.second.kind = static_cast<MemberKind>(kind);
                    break;
                default:
                    Fail("unsupported member type " + std::to_string(kind));
            }
        }
        for (auto& member : layout.members) {
            if (member.second.kind == MemberKind::Primitive) {
                const std::uint8_t primitive = U8();
                if (!IsKnownPrimitive(primitive)) {
                    Fail("unsupported primitive type " + std::to_string(primitive));
                }
                member.second.primitive = static_cast<PrimitiveType>(primitive);
            } else if (member.second.kind == MemberKind::Class) {
                member.second.className = Text();
                member.second.library = Library(I32());
            }
        }
        layout.library = Library(I32());
        // If the id already has a layout, emplace keeps the old one. Define then refuses the
        // duplicate id before any values are read with it.
        const auto stored = _layouts.emplace(id, std::move(layout)).first;
        ReadClassValues(id, stored->second);
    }

    // Reads one value per member in layout order. Anything but a primitive is null, an inline
    // string or a reference. Objects are never nested in the record, so reading needs no recursion
    // and _graph.objects does not grow while the members are filled in.
    void ReadClassValues(std::int32_t id, const Layout& layout) {
        Object object;
        object.kind = Object::Kind::Class;
        object.className = layout.className;
        object.library = layout.library;
        object.members.reserve(layout.members.size());
        const std::size_t index = NewObject(std::move(object));
        Define(id, {false, index});
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            const MemberType& type = layout.members[i].second;
            Value value;
            if (type.kind == MemberKind::Primitive) {
                value = ReadPrimitive(type.primitive);
            } else {
                // Taken before the record byte is read, so an error found later in Resolve points
                // at the start of the reference.
                const std::size_t offset = _pos;
                const std::uint8_t record = NextRecord();
                if (record == kObjectNull) {
                    value = Value::Null();
                } else if (record == kObjectString && type.kind == MemberKind::String) {
                    value = Value::String(ReadString());
                } else if (record == kMemberReference) {
                    // One member is added per round, so i is also the index of this value in the
                    // object's members, where Resolve will find it.
                    _pending.push_back({index, true, i, Id(), offset});
                    value = Value::Object(kNoObject);
                } else {
                    Fail("record " + std::to_string(record) + " cannot stand for member " +
                         layout.members[i].first);
                }
            }
            _graph.objects[index].members.push_back({layout.members[i].first, type, std::move(value)});
        }
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: {
                const std::uint8_t b = U8();
                // Other nonzero bytes are refused, so a boolean has just one stored form.
                if (b > 1) {
                    Fail("a boolean must be 0 or 1");
                }
                return Value::Boolean(b == 1);
            }
            case PrimitiveType::Int32:
                return Value::Int32(I32());
            case PrimitiveType::UInt32:
                return Value::UInt32(static_cast<std::uint32_t>(Raw(4)));
            case PrimitiveType::Int64:
                return Value::Int64(static_cast<std::int64_t>(Raw(8)));
        }
        Fail("unsupported primitive type");
    }

    void ReadElements(std::size_t index, std::size_t length) {
        const bool strings = _graph.objects[index].kind == Object::Kind::StringArray;
        std::vector<Value> elements;
        // The claimed length may be far larger than the stream, so no more slots are reserved than
        // there are bytes left. Runs of nulls can still fill more slots than that, and the vector
        // then grows as usual.
        elements.reserve(std::min<std::size_t>(length, _data.size() - _pos));
        while (elements.size() < length) {
            const std::size_t offset = _pos;
            const std::uint8_t record = NextRecord();
            if (record == kObjectNull) {
                elements.push_back(Value::Null());
            } else if (record == kNullMultiple || record == kNullMultiple256) {
                const std::size_t nulls =
                    record == kNullMultiple ? Count(length - elements.size(), "null count") : U8();
                // A run may not be empty or go past the end of the array. The one-byte form has
                // not been checked against the remaining length yet.
                if (nulls == 0 || nulls > length - elements.size()) {
                    Fail("null count out of range");
                }
                // A run costs as much of maxRecords as the same nulls written singly. NextRecord
                // has counted one already, so a run of 7 adds 6 more. Otherwise a few bytes could
                // stand for very many elements at almost no cost.
                _records += nulls - 1;
                if (_records > _limits.maxRecords) {
                    Fail("more records than the limit");
                }
                // Relies on a default Value being null.
                elements.resize(elements.size() + nulls);
            } else if (record == kObjectString && strings) {
                elements.push_back(Value::String(ReadString()));
            } else if (record == kMemberReference) {
                // elements.size() is the slot that the placeholder on the next line will take, so
                // the reference must be noted before the placeholder is added.
                _pending.push_back({index, false, elements.size(), Id(), offset});
                elements.push_back(Value::Object(kNoObject));
            } else {
                Fail("record " + std::to_string(record) + " cannot stand for an array element");
            }
        }
        _graph.objects[index].elements = std::move(elements);
    }

    // References are resolved once everything is read, since a reference may come before its
    // object; in one pass over a flat list, so no depth of nesting costs stack.
    void Resolve() {
        for (const Pending& pending : _pending) {
            // Only for the position in error messages; no more bytes are read from here.
            _pos = pending.offset;
            const auto it = _ids.find(pending.id);
            if (it == _ids.end()) {
                Fail("reference to unknown id " + std::to_string(pending.id));
            }
            Object& owner = _graph.objects[pending.object];
            Value& slot = pending.isMember ? owner.members[pending.slot].value : owner.elements[pending.slot];
            const bool wantsString = pending.isMember
                                         ? owner.members[pending.slot].type.kind == MemberKind::String
                                         : owner.kind == Object::Kind::StringArray;
            if (it->second.isString) {
                if (!wantsString) {
                    Fail("a reference to a string where an object belongs");
                }
                const std::string& text = _strings[it->second.index];
                // Each reference copies the text, so a short stream could unfold into a great deal
                // of memory. A string of 1,000 bytes referred to 500 times adds 500,000 to the
                // total, which must stay within maxInputBytes.
                _textBytes += text.size();
                if (_textBytes > _limits.maxInputBytes) {
                    Fail("the strings referred to exceed the limit");
                }
                slot = Value::String(text);
                continue;
            }
            const Object& target = _graph.objects[it->second.index];
            // An object where a string is wanted fails here too, because wantsString rules it out
            // before the types are compared.
            const bool fits =
                !wantsString && (pending.isMember ? FitsMember(owner.members[pending.slot].type, target)
                                                  : FitsElement(owner, target));
            if (!fits) {
                Fail("a reference to an object of another type");
            }
            slot = Value::Object(it->second.index);
        }
        // An error about the root is then reported at the end of the stream, not at the last
        // reference.
        _pos = _data.size();
    }

    // The root may be a lone string as well as an object of either array kind or a class.
    Value ResolveRoot(std::int32_t rootId) {
        const auto it = _ids.find(rootId);
        if (it == _ids.end()) {
            Fail("the root id names no object");
        }
        return it->second.isString ? Value::String(_strings[it->second.index])
                                   : Value::Object(it->second.index);
    }

    // Kahn's algorithm over the references between objects: whatever is never freed of incoming
    // references lies on a cycle.
    void CheckAcyclic() const {
        // Covers all objects, including those the root does not reach, so a cycle off to the side
        // is refused as well.
        const std::size_t n = _graph.objects.size();
        std::vector<std::size_t> incoming(n, 0);
        // Calls visit once per reference, so an object referred to twice by the same owner counts
        // twice. Both passes use this function, so the counts go up and down by the same amounts.
        const auto forEachEdge = [&](std::size_t from, auto&& visit) {
            const Object& object = _graph.objects[from];
            for (const Member& member : object.members) {
                if (member.value.kind == Value::Kind::Object) {
                    visit(member.value.object);
                }
            }
            for (const Value& element : object.elements) {
                if (element.kind == Value::Kind::Object) {
                    visit(element.object);
                }
            }
        };
        for (std::size_t i = 0; i < n; ++i) {
            forEachEdge(i, [&](std::size_t to) { ++incoming[to]; });
        }
        std::vector<std::size_t> ready;
        for (std::size_t i = 0; i < n; ++i) {
            if (incoming[i] == 0) {
                ready.push_back(i);
            }
        }
        std::size_t freed = 0;
        while (!ready.empty()) {
            const std::size_t next = ready.back();
            ready.pop_back();
            ++freed;
            // Freeing an object takes away its references. With A to B to C, only A starts at 0;
            // freeing it brings B to 0, and B then C, so 3 of 3 are freed. If C also refers to A,
            // none starts at 0 and freed stays 0.
            forEachEdge(next, [&](std::size_t to) {
                if (--incoming[to] == 0) {
                    ready.push_back(to);
                }
            });
        }
        if (freed != n) {
            throw SerializationException("the objects refer to each other in a cycle");
        }
    }

    std::span<const std::uint8_t> _data;
    // Held by reference, so the caller's limits must stay alive until Run returns.
    const Limits& _limits;
    std::size_t _pos = 0;
    std::size_t _records = 0;
    std::size_t _textBytes = 0;
    Graph _graph;
    std::vector<std::string> _strings;
    std::unordered_map<std::int32_t, Target> _ids;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, Layout> _layouts;
    std::vector<Pending> _pending;
};

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
public:
    // Keeps a reference to the graph, which must not change during Run: ids and layouts are
    // remembered by object index. An instance serves for one Run.
    explicit Writer(const Graph& graph) : _graph(graph) {}

    std::vector<std::uint8_t> Run() {
        Collect();
        // Objects hold the ids 1 to N after Collect. Strings and libraries take theirs from N + 1
        // on, as they are written, so no id is used twice.
        _nextId = static_cast<std::int32_t>(_order.size()) + 1;
        U8(kHeader);
        if (_graph.root.kind == Value::Kind::Object) {
            I32(_ids.at(_graph.root.object));
        } else if (_graph.root.kind == Value::Kind::String) {
            // Announces the id that WriteString will give the root text. The root must therefore
            // be the first thing after the header to take an id. For a lone string no objects are
            // collected, so the id is 1.
            I32(_nextId);
        } else {
            throw ArgumentException("The root must be an object or a string.");
        }
        I32(-1);
        I32(1);
        I32(0);
        if (_graph.root.kind == Value::Kind::String) {
            WriteString(_graph.root.text);
        }
        // Writes the objects in the order of their ids. A reference may point to an object further
        // on, which is fine since Reader links them at the end.
        for (const std::size_t index : _order) {
            WriteObject(index);
        }
        U8(kMessageEnd);
        return std::move(_out);
    }

private:
    // Walks breadth first from the root, giving ids in order of first sight, so the root gets 1.
    // Objects that the root does not reach get no id and are not written. Ids have to be known
    // before writing starts, because a reference may name an object not yet written.
    void Collect() {
        if (_graph.root.kind != Value::Kind::Object) {
            return;
        }
        std::deque<std::size_t> queue{_graph.root.object};
        const auto visit = [&](const Value& value) {
            if (value.kind != Value::Kind::Object) {
                return;
            }
            if (value.object >= _graph.objects.size()) {
                throw ArgumentException("A value refers to no object.");
            }
            queue.push_back(value.object);
        };
        while (!queue.empty()) {
            const std::size_t index = queue.front();
            queue.pop_front();
            // Catches a bad root index, which has not gone through visit.
            if (index >= _graph.objects.size()) {
                throw ArgumentException("A value refers to no object.");
            }
            // An object can be queued several times before its turn comes; only the first counts.
            // This also makes the walk end when objects refer to each other in a circle.
            if (_ids.contains(index)) {
                continue;
            }
            _order.push_back(index);
            // The size after the push is the 1-based place in _order, so _order[0] has id 1.
            _ids.emplace(index, static_cast<std::int32_t>(_order.size()));
            for (const Member& member : _graph.objects[index].members) {
                visit(member.value);
            }
            for (const Value& element : _graph.objects[index].elements) {
                visit(element);
            }
        }
    }

    void U8(std::uint8_t v) { _out.push_back(v); }
    void Raw(std::uint64_t v, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) {
            _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void I32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
    void Text(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw ArgumentException("A string is too long.");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        // Writes the length as Reader's Text expects it: 300 becomes AC (low seven bits, more to
        // come) and then 02. The loop body runs at least once, so an empty string still gets its
        // length byte 0.
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length != 0) {
                b |= 0x80;
            }
            U8(b);
        } while (length != 0);
        _out.insert(_out.end(), text.begin(), text.end());
    }
    // Each call takes a new id, even for a text written before. Strings are never written as
    // references, so equal texts are stored once per use.
    void WriteString(std::string_view text) {
        U8(kObjectString);
        I32(_nextId++);
        Text(text);
    }
    // Writes the library record on first use. Call it before starting another record, or its bytes
    // land in the middle of that one.
    std::int32_t LibraryId(const std::string& name) {
        for (const auto& [known, id] : _libraries) {
            if (known == name) {
                return id;
            }
        }
        const std::int32_t id = _nextId++;
        U8(kLibrary);
        I32(id);
        Text(name);
        _libraries.emplace_back(name, id);
        return id;
    }

    void WriteObject(std::size_t index) {
        const Object& object = _graph.objects[index];
        const std::int32_t id = _ids.at(index);
        switch (object.kind) {
            case Object::Kind::Class:
                return WriteClass(object, id);
            case Object::Kind::StringArray:
                U8(kArraySingleString);
                I32(id);
                I32(static_cast<std::int32_t>(object.elements.size()));
                return WriteElements(object);
            case Object::Kind::ClassArray: {
                // Looked up before the record byte for that reason, as the lookup may itself write
                // a record.
                const std::int32_t library = LibraryId(object.library);
                U8(kBinaryArray);
                I32(id);
                U8(0);
                I32(1);
                I32(static_cast<std::int32_t>(object.elements.size()));
                U8(static_cast<std::uint8_t>(MemberKind::Class));
                Text(object.className);
                I32(library);
                return WriteElements(object);
            }
        }
    }

    // The first object of a class is written with its full layout; later ones with the same layout
    // carry only that first object's id and their values. Same class name is not enough: library,
    // member names, member types and their order must agree too, since Reader takes all of these
    // from the earlier record.
    void WriteClass(const Object& object, std::int32_t id) {
        std::optional<std::int32_t> metadata;
        for (const auto& [layoutOf, layoutId] : _layouts) {
            const Object& other = _graph.objects[layoutOf];
            if (other.className != object.className || other.library != object.library ||
                other.members.size() != object.members.size()) {
                continue;
            }
            bool same = true;
            for (std::size_t i = 0; i < object.members.size() && same; ++i) {
                same = other.members[i].name == object.members[i].name &&
                       other.members[i].type == object.members[i].type;
            }
            if (same) {
                metadata = layoutId;
                break;
            }
        }
        if (metadata) {
            U8(kClassWithId);
            I32(id);
            I32(*metadata);
        } else {
            // Libraries go out before the record that names them.
            std::vector<std::int32_t> memberLibraries;
            for (const Member& member : object.members) {
                memberLibraries.push_back(
                    member.type.kind == MemberKind::Class ? LibraryId(member.type.library) : 0);
            }
            const std::int32_t library = LibraryId(object.library);
            U8(kClassWithMembersAndTypes);
            I32(id);
            Text(object.className);
            I32(static_cast<std::int32_t>(object.members.size()));
            for (const Member& member : object.members) {
                Text(member.name);
            }
            for (const Member& member : object.members) {
                U8(static_cast<std::uint8_t>(member.type.kind));
            }
            for (std::size_t i = 0; i < object.members.size(); ++i) {
                const MemberType& type = object.members[i].type;
                if (type.kind == MemberKind::Primitive) {
                    U8(static_cast<std::uint8_t>(type.primitive));
                } else if (type.kind == MemberKind::Class) {
                    Text(type.className);
                    I32(memberLibraries[i]);
                }
            }
            I32(library);
            // The index comes from the address, so object must be an element of _graph.objects and
            // not a copy.
            _layouts.emplace_back(&object - _graph.objects.data(), id);
        }
        for (const Member& member : object.members) {
            WriteMember(member);
        }
    }

    void WriteMember(const Member& member) {
        const Value& value = member.value;
        if (member.type.kind == MemberKind::Primitive) {
            // The kinds must match exactly: an Int32 value is refused for an Int64 member, as its
            // stored width would differ.
            if (value.kind != PrimitiveKind(member.type.primitive)) {
                throw ArgumentException("The value of member " + member.name + " does not match its type.");
            }
            switch (member.type.primitive) {
                case PrimitiveType::Boolean:
                    return U8(value.number != 0 ? 1 : 0);
                case PrimitiveType::Int32:
                case PrimitiveType::UInt32:
                    // Only the low four bytes go out, so the same code serves signed and unsigned:
                    // an Int32 of -1 becomes FF FF FF FF.
                    return Raw(static_cast<std::uint64_t>(value.number), 4);
                case PrimitiveType::Int64:
                    return Raw(static_cast<std::uint64_t>(value.number), 8);
            }
            return;
        }
        // Null is allowed for any member that is not primitive, whatever its declared type.
        if (value.kind == Value::Kind::Null) {
            return U8(kObjectNull);
        }
        if (member.type.kind == MemberKind::String && value.kind == Value::Kind::String) {
            return WriteString(value.text);
        }
        // Collect has already checked the index and given the object an id, so both lookups
        // succeed for any value reached from the root.
        if (value.kind == Value::Kind::Object && FitsMember(member.type, _graph.objects[value.object])) {
            U8(kMemberReference);
            return I32(_ids.at(value.object));
        }
        throw ArgumentException("The value of member " + member.name + " does not match its type.");
    }

    void WriteElements(const Object& array) {
        std::size_t nulls = 0;
        // Writes the nulls gathered so far in the shortest form: one byte for a single null, two
        // bytes for 2 to 255, five bytes for 256 or more. With no nulls it writes nothing, so it
        // can be called before every element.
        const auto flushNulls = [&] {
            if (nulls == 1) {
                U8(kObjectNull);
            } else if (nulls > 1 && nulls < 256) {
                U8(kNullMultiple256);
                U8(static_cast<std::uint8_t>(nulls));
            } else if (nulls > 1) {
                U8(kNullMultiple);
                I32(static_cast<std::int32_t>(nulls));
            }
            nulls = 0;
        };
        // Nulls are only counted until something else comes. For null, null, "a", null this writes
        // a run of 2, the string, and a single null.
        for (const Value& element : array.elements) {
            if (element.kind == Value::Kind::Null) {
                ++nulls;
                continue;
            }
            flushNulls();
            if (array.kind == Object::Kind::StringArray && element.kind == Value::Kind::String) {
                WriteString(element.text);
            } else if (element.kind == Value::Kind::Object &&
                       FitsElement(array, _graph.objects[element.object])) {
                U8(kMemberReference);
                I32(_ids.at(element.object));
            } else {
                throw ArgumentException("An array element does not match the array's type.");
            }
        }
        // Nulls at the end have no element after them to trigger the flush; without this call the
        // array would come out shorter than its stated length.
        flushNulls();
    }

    const Graph& _graph;
    std::vector<std::uint8_t> _out;
    std::vector<std::size_t> _order;
    std::unordered_map<std::size_t, std::int32_t> _ids;
    // Searched from the front, in order of first use; the id is the one given when the library
    // record was written.
    std::vector<std::pair<std::string, std::int32_t>> _libraries;
    // Pairs the index of the first object of each layout with that object's id.
    std::vector<std::pair<std::size_t, std::int32_t>> _layouts;
    std::int32_t _nextId = 1;
};

}  // namespace

// Throws SerializationException on malformed input and returns no partial graph.
Graph Read(std::span<const std::uint8_t> data, const Limits& limits) {
    return Reader(data, limits).Run();
}

// Throws ArgumentException when a value does not fit its declared type or refers to no object; the
// bytes gathered so far are then discarded.
std::vector<std::uint8_t> Write(const Graph& graph) {
    return Writer(graph).Run();
}

}  // namespace engine::objectgraph
