#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace engine {

// Data that is not a stream of the binary object-graph format, or uses a part of it this reader
// does not accept, or breaks one of its limits.
class SerializationException : public Exception {
public:
    explicit SerializationException(std::string message = "The object graph could not be read.")
        : Exception(std::move(message)) {}
    const char* KindName() const noexcept override { return "SerializationException"; }
};

// A strict subset of the published binary object-graph format, read into a plain value tree and
// written from one. No type is ever created from the names in a stream: classes are records of
// named members, and what they mean is the caller's business.
//
// Records understood: the stream header, libraries, classes with members and types (and their
// repeats by metadata id), strings, single-dimension string arrays and class arrays, member
// references, nulls (single and multiple) and the message end. Member types: the primitives
// Boolean, Int32, UInt32 and Int64, strings, classes and string arrays. Objects other than strings
// stand at the top level of the stream and are reached through references; a member or element
// may hold a string inline.
namespace objectgraph {

enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8, Int64 = 9, UInt32 = 15 };

enum class MemberKind : std::uint8_t { Primitive = 0, String = 1, Class = 4, StringArray = 6 };

struct MemberType {
    MemberKind kind = MemberKind::String;
    PrimitiveType primitive = PrimitiveType::Int32;  // with MemberKind::Primitive
    std::string className;                           // with MemberKind::Class
    std::string library;                             // with MemberKind::Class

    static MemberType Primitive(PrimitiveType type) { return {MemberKind::Primitive, type, {}, {}}; }
    static MemberType String() { return {MemberKind::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType StringArray() { return {MemberKind::StringArray, PrimitiveType::Int32, {}, {}}; }
    static MemberType Class(std::string name, std::string library) {
        return {MemberKind::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }
    friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct Value {
    enum class Kind : std::uint8_t { Null, Boolean, Int32, UInt32, Int64, String, Object };
    Kind kind = Kind::Null;
    std::int64_t number = 0;  // Boolean (0 or 1), Int32, UInt32, Int64
    std::string text;         // String
    std::size_t object = 0;   // Object: index into Graph::objects

    static Value Null() { return {}; }
    static Value Boolean(bool v) { return {Kind::Boolean, v ? 1 : 0, {}, 0}; }
    static Value Int32(std::int32_t v) { return {Kind::Int32, v, {}, 0}; }
    static Value UInt32(std::uint32_t v) { return {Kind::UInt32, v, {}, 0}; }
    static Value Int64(std::int64_t v) { return {Kind::Int64, v, {}, 0}; }
    static Value String(std::string v) { return {Kind::String, 0, std::move(v), 0}; }
    static Value Object(std::size_t index) { return {Kind::Object, 0, {}, index}; }
};

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

struct Object {
    enum class Kind : std::uint8_t { Class, StringArray, ClassArray };
    Kind kind = Kind::Class;
    // Class: its name and library; ClassArray: the element class's name and library.
    std::string className;
    std::string library;
    std::vector<Member> members;  // Class
    std::vector<Value> elements;  // StringArray (String or Null), ClassArray (Object or Null)
};

// The objects of one stream; values refer to objects by index. A stream read by `Read` is a tree
// in which objects may be shared (two members referring to one array) but never form a cycle.
struct Graph {
    std::vector<Object> objects;
    Value root;
};

struct Limits {
    std::size_t maxInputBytes = 16U * 1024U * 1024U;
    std::size_t maxRecords = 1U << 18;
    std::size_t maxStringBytes = 64U * 1024U;
    std::size_t maxArrayLength = 1U << 16;
    std::size_t maxMembers = 64;
};

// Reads one stream, header to message end, nothing after it. Any departure from the subset, an
// unknown or duplicate id, a reference of the wrong kind, a cycle or a broken limit raises
// SerializationException naming the problem and its byte offset.
Graph Read(std::span<const std::uint8_t> data, const Limits& limits = {});

// Writes the objects reachable from the root, the root first, then in the order they are first
// referred to; repeated class layouts are written by metadata id. Values must match their members'
// types (ArgumentException otherwise); shared objects are written once.
std::vector<std::uint8_t> Write(const Graph& graph);

}  // namespace objectgraph
}  // namespace engine
