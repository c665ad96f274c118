/*
 * Checks og::Write and og::Read against each other and against byte streams built by hand. Graphs
 * are made in memory as a flat list of objects whose references are positions in that list, then
 * written, read back and compared by value and finally byte for byte. Refusals are tested on both
 * sides: the writer throws ArgumentException for a value that does not fit its declared type, and
 * the reader throws SerializationException for damaged, unsupported or over-limit input. The
 * hand-built streams start from Head or a bare ByteBuilder, so each one can be wrong in a chosen
 * place.
 */
#include "engine/storage/ObjectGraph.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ByteBuilder.h"

namespace {

namespace og = engine::objectgraph;
using tobble::testing::ByteBuilder;

constexpr const char* kLib = "Test.Library";

// Puts the object in kLib, so the classes made here share one library and tests can compare
// root.library with that constant.
og::Object Class(const char* name, std::vector<og::Member> members) {
    og::Object object;
    object.kind = og::Object::Kind::Class;
    object.className = name;
    object.library = kLib;
    object.members = std::move(members);
    return object;
}

// A root holding a list of two "Item" records that share one string array, plus an array with a
// run of nulls long enough for both null-run records.
og::Graph SampleGraph() {
    // References below are plain positions in graph.objects, so the push order matters: inserting
    // an object earlier shifts the numbers noted at the line ends and breaks each Object(n) after
    // it.
    og::Graph graph;
    og::Object tags;
    tags.kind = og::Object::Kind::StringArray;
    // Text, null and empty text side by side, so a reader that mixes up null and "" is caught.
    tags.elements = {og::Value::String("a"), og::Value::Null(), og::Value::String("")};
    graph.objects.push_back(std::move(tags));  // 0
    // Both items refer to object 0, which is what lets the round trip check that a shared array is
    // not duplicated.
    const auto item = [](std::int64_t size) {
        return Class(
            "Item",
            {{"size", og::MemberType::Primitive(og::PrimitiveType::Int64), og::Value::Int64(size)},
             {"tags", og::MemberType::StringArray(), og::Value::Object(0)},
             {"on", og::MemberType::Primitive(og::PrimitiveType::Boolean), og::Value::Boolean(true)}});
    };
    graph.objects.push_back(item(-5));         // 1
    // 1099511627776 needs more than 32 bits, so a size cut down to an Int32 anywhere on the way
    // would show.
    graph.objects.push_back(item(1LL << 40));  // 2
    og::Object items;
    items.kind = og::Object::Kind::ClassArray;
    items.className = "Item";
    items.library = kLib;
    items.elements = {og::Value::Object(1), og::Value::Null(), og::Value::Object(2)};
    graph.objects.push_back(std::move(items));  // 3
    og::Object sparse;
    sparse.kind = og::Object::Kind::StringArray;
    // The new elements are default values, which count as null. With 2 and 5 filled in, the null
    // runs are 0-1, 3-4 and 6-299; the last is 294 long, more than one byte can count.
    sparse.elements.resize(300);
    sparse.elements[2] = og::Value::String("x");
    sparse.elements[5] = og::Value::String("y");
    graph.objects.push_back(std::move(sparse));  // 4
    // The UInt32 and the Int32 hold the same 32 bits, so mixing up their signs turns 4294967295
    // into -1 or the reverse. The name is two characters but three UTF-8 bytes, which catches a
    // length counted in characters.
    graph.objects.push_back(
        Class("Root",
              {{"name", og::MemberType::String(), og::Value::String("r\xC3\xA9")},
               {"crc", og::MemberType::Primitive(og::PrimitiveType::UInt32), og::Value::UInt32(0xFFFFFFFFU)},
               {"count", og::MemberType::Primitive(og::PrimitiveType::Int32), og::Value::Int32(-1)},
               {"items", og::MemberType::Class("Item[]", kLib), og::Value::Object(3)},
               {"sparse", og::MemberType::StringArray(), og::Value::Object(4)},
               {"none", og::MemberType::String(), og::Value::Null()}}));  // 5
    graph.root = og::Value::Object(5);
    return graph;
}

TEST(ObjectGraph, RoundTripKeepsValuesSharingAndNulls) {
    const std::vector<std::uint8_t> bytes = og::Write(SampleGraph());
    const og::Graph read = og::Read(bytes);

    ASSERT_EQ(read.root.kind, og::Value::Kind::Object);
    // The test follows references from the root instead of using SampleGraph's positions, since
    // the reader may number the objects in its own order.
    const og::Object& root = read.objects[read.root.object];
    EXPECT_EQ(root.className, "Root");
    EXPECT_EQ(root.library, kLib);
    ASSERT_EQ(root.members.size(), 6U);
    EXPECT_EQ(root.members[0].value.text, "r\xC3\xA9");
    EXPECT_EQ(root.members[1].value.number, 0xFFFFFFFFLL);
    EXPECT_EQ(root.members[2].value.number, -1);
    EXPECT_EQ(root.members[5].value.kind, og::Value::Kind::Null);

    const og::Object& items = read.objects[root.members[3].value.object];
    ASSERT_EQ(items.elements.size(), 3U);
    EXPECT_EQ(items.elements[1].kind, og::Value::Kind::Null);
    const og::Object& first = read.objects[items.elements[0].object];
    const og::Object& second = read.objects[items.elements[2].object];
    EXPECT_EQ(first.members[0].value.number, -5);
    EXPECT_EQ(second.members[0].value.number, 1LL << 40);
    // A boolean comes back through the same number field as the integers, with true as 1.
    EXPECT_EQ(second.members[2].value.number, 1);
    // One array, referred to twice.
    EXPECT_EQ(first.members[1].value.object, second.members[1].value.object);
    const og::Object& tags = read.objects[first.members[1].value.object];
    ASSERT_EQ(tags.elements.size(), 3U);
    EXPECT_EQ(tags.elements[1].kind, og::Value::Kind::Null);
    // Only the kind is checked here: it is what tells an empty string from the null before it.
    EXPECT_EQ(tags.elements[2].kind, og::Value::Kind::String);

    const og::Object& sparse = read.objects[root.members[4].value.object];
    ASSERT_EQ(sparse.elements.size(), 300U);
    EXPECT_EQ(sparse.elements[2].text, "x");
    EXPECT_EQ(sparse.elements[5].text, "y");
    EXPECT_EQ(sparse.elements[299].kind, og::Value::Kind::Null);

    // Written again, the same bytes.
    EXPECT_EQ(og::Write(read), bytes);
}

TEST(ObjectGraph, WriterRefusesValuesThatDoNotMatchTheirTypes) {
    og::Graph graph;
    graph.objects.push_back(
        Class("Root", {{"n", og::MemberType::Primitive(og::PrimitiveType::Int32), og::Value::String("1")}}));
    graph.root = og::Value::Object(0);
    EXPECT_THROW(og::Write(graph), engine::ArgumentException);
    // Object 0 is the "Root" instance itself. The library matches, but its class name is not the
    // declared "Other".
    graph.objects[0].members[0] = {"n", og::MemberType::Class("Other", kLib), og::Value::Object(0)};
    EXPECT_THROW(og::Write(graph), engine::ArgumentException);
}

// The head of a stream whose root (id 1) is a class "R" of one member "m" of the given type.
ByteBuilder Head(std::uint8_t memberType, std::int32_t rootId = 1) {
    ByteBuilder b;
    // rootId goes into the header alone, while the class record below always has id 1. Passing 5
    // therefore gives a header that points at nothing.
    b.U8(0).I32(rootId).I32(-1).I32(1).I32(0);  // header
    b.U8(12).I32(100).Text(kLib);               // library 100
    b.U8(5).I32(1).Text("R").I32(1).Text("m").U8(memberType);
    if (memberType == 4) {
        b.Text("R").I32(100);  // a member of the class's own type
    }
    // Closes the class record with its library id, which has to match the 100 declared above.
    b.I32(100);
    return b;
}

TEST(ObjectGraph, RefusesStreamsOutsideTheSubset) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    const std::vector<std::uint8_t> good = og::Write(SampleGraph());
    // Dropping a single byte removes just the end of the stream; all the object data is still
    // there.
    cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back(
        {"cut in the middle", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    {
        auto trailing = good;
        trailing.push_back(0);
        cases.push_back({"data after the end", trailing});
    }
    cases.push_back({"no header", ByteBuilder().U8(11).bytes});
    // Same header as in Head except for the third integer, which is 2 instead of 1.
    cases.push_back({"version 2", ByteBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).bytes});
    cases.push_back({"unknown record", Head(1).U8(6).I32(2).Text("s").U8(21).U8(11).bytes});
    cases.push_back({"missing id", Head(1).U8(9).I32(77).U8(11).bytes});
    // The string claims id 1, which the class record already holds.
    cases.push_back({"duplicate id", Head(1).U8(6).I32(1).Text("s").U8(11).bytes});
    cases.push_back({"root names nothing", Head(1, 5).U8(10).U8(11).bytes});
    // The member's declared type is R and id 1 is an R, so the type fits; what is wrong is that
    // the object contains itself.
    cases.push_back({"cycle", Head(4).U8(9).I32(1).U8(11).bytes});
    cases.push_back({"string where a class belongs", Head(4).U8(6).I32(2).Text("s").U8(11).bytes});
    // The reference to id 2 comes before the record that defines it, so the mismatch can be found
    // only once the later string has been read.
    cases.push_back({"reference to a string where a class belongs",
                     Head(4).U8(9).I32(2).U8(6).I32(2).Text("s").U8(11).bytes});
    // No library record precedes the class, so its library id 9 stands for nothing.
    cases.push_back(
        {"unknown library",
         ByteBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(5).I32(1).Text("R").I32(0).I32(9).U8(11).bytes});
    cases.push_back({"unsupported member type", Head(7).bytes});
    cases.push_back({"negative id", Head(1).U8(6).I32(-3).Text("s").U8(11).bytes});
    // The length byte says 127, but just two text bytes and the closing byte follow.
    cases.push_back(
        {"string length beyond the data", Head(1).U8(6).I32(2).U8(0x7F).Bytes("ab").U8(11).bytes});
    // Each length byte carries seven bits and a continue flag. Five bytes of 0xFF already give 35
    // bits and still ask for more, beyond any 32-bit length.
    cases.push_back({"overlong string length",
                     Head(1).U8(6).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(1).U8(11).bytes});
    // Built by hand because Head adds no extra type byte for a primitive member. The value is the
    // 2 just before the closing 11.
    cases.push_back({"boolean of 2", ByteBuilder()
                                         .U8(0)
                                         .I32(1)
                                         .I32(-1)
                                         .I32(1)
                                         .I32(0)
                                         .U8(12)
                                         .I32(9)
                                         .Text(kLib)
                                         .U8(5)
                                         .I32(1)
                                         .Text("R")
                                         .I32(1)
                                         .Text("b")
                                         .U8(0)
                                         .U8(1)
                                         .I32(9)
                                         .U8(2)
                                         .U8(11)
                                         .bytes});
    // The array declares two elements, then a null run of three would write one past its end.
    cases.push_back(
        {"more nulls than elements",
         ByteBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(17).I32(1).I32(2).U8(13).U8(3).U8(11).bytes});
    // Declares 1048576 elements and supplies none. A reader that allocated from the length first
    // would reserve far more than the input could fill.
    cases.push_back(
        {"array longer than the limit",
         ByteBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(17).I32(1).I32(1 << 20).U8(11).bytes});

    // EXPECT_THROW lets the loop go on after a failure, so the name is needed to tell which
    // streams were accepted.
    for (const Case& c : cases) {
        EXPECT_THROW(og::Read(c.bytes), engine::SerializationException) << c.name;
    }
}

TEST(ObjectGraph, LimitsBoundRecordsAndStrings) {
    const std::vector<std::uint8_t> good = og::Write(SampleGraph());
    og::Limits few;
    few.maxRecords = 10;
    EXPECT_THROW(og::Read(good, few), engine::SerializationException);
    og::Limits shortStrings;
    shortStrings.maxStringBytes = 3;  // the library name is longer
    EXPECT_THROW(og::Read(good, shortStrings), engine::SerializationException);
    og::Limits small;
    // One byte below the real size, to test the edge of the limit.
    small.maxInputBytes = good.size() - 1;
    EXPECT_THROW(og::Read(good, small), engine::SerializationException);
    // The same bytes pass with default limits, so the three refusals above come from the limits
    // and not from the data.
    EXPECT_NO_THROW(og::Read(good));
}

TEST(ObjectGraph, AStringRootReadsAsAString) {
    og::Graph graph;
    // The object list stays empty: a root may be a plain value and need not refer to an object.
    graph.root = og::Value::String("just text");
    const og::Graph read = og::Read(og::Write(graph));
    EXPECT_EQ(read.root.kind, og::Value::Kind::String);
    EXPECT_EQ(read.root.text, "just text");
}

}  // namespace
