/*
 * Checks the BSON serializer against libbson in both directions, so that a mistake shared by its
 * own writer and reader cannot hide. A record is serialized and its bytes are validated and
 * printed by libbson; then a document built with libbson is read back into a record. ReadFields
 * describes the fields for both ways.
 */
#include <gtest/gtest.h>

#include <bson.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/storage/MemoryStream.h"
#include "game/CairnetPlugin/Runtime/Serialization/BsonDataSerializer.h"

namespace Modules::Cairnet::Serialization::test {
namespace {

struct Record {
    std::string name;
    int count = 0;
    std::int64_t big = 0;
    double ratio = 0.0;
    bool on = false;
    std::vector<std::string> tags;
    std::shared_ptr<Record> child;
    // One description serves reading and writing, and its order is the order of the elements in
    // the written document.
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("name", name);
        io.Field("count", count);
        io.Field("big", big);
        io.Field("ratio", ratio);
        io.Field("on", on);
        io.Field("tags", tags);
        io.Field("child", child);
    }
};

std::string CanonicalJson(const std::vector<std::uint8_t>& bytes) {
    bson_t document;
    // The document only refers to the vector's memory, so the bytes have to outlive it. The
    // canonical form names the number types, which lets the comparison tell an int32 from an int64
    // of the same value.
    EXPECT_TRUE(bson_init_static(&document, bytes.data(), bytes.size()));
    size_t offset = 0;
    EXPECT_TRUE(bson_validate(&document, BSON_VALIDATE_UTF8, &offset)) << "invalid at " << offset;
    char* text = bson_as_canonical_extended_json(&document, nullptr);
    std::string result = text != nullptr ? text : "";
    bson_free(text);
    return result;
}

TEST(BsonCrossReading, TheOtherLibraryReadsWhatWeWriteAndTheOtherWay) {
    Record record;
    record.name = "héllo";
    record.count = -7;
    // Beyond the int32 maximum of 2147483647, so the value needs the 64-bit element that appears
    // as $numberLong.
    record.big = 5000000000;
    record.ratio = 0.5;
    record.on = true;
    record.tags = {"a", "b"};
    engine::MemoryStream stream;
    BsonDataSerializer().Serialize(stream, record);
    EXPECT_EQ(
        CanonicalJson(stream.Bytes()),
        "{ \"name\" : \"héllo\", \"count\" : { \"$numberInt\" : \"-7\" }, \"big\" : { \"$numberLong\" : "
        "\"5000000000\" }, \"ratio\" : { \"$numberDouble\" : \"0.5\" }, \"on\" : true, \"tags\" : [ \"a\", "
        "\"b\" ], \"child\" : null }");

    bson_t* written = bson_new();
    BSON_APPEND_UTF8(written, "name", "from libbson");
    BSON_APPEND_INT32(written, "count", 3);
    BSON_APPEND_INT64(written, "big", -5000000000);
    BSON_APPEND_DOUBLE(written, "ratio", 1.25);
    BSON_APPEND_BOOL(written, "on", true);
    bson_t child;
    // The child is written into the parent's buffer, so it has to be ended before the parent's
    // data is taken.
    BSON_APPEND_DOCUMENT_BEGIN(written, "child", &child);
    BSON_APPEND_UTF8(&child, "name", "inner");
    bson_append_document_end(written, &child);
    const std::uint8_t* data = bson_get_data(written);
    // The vector copies the bytes, which is needed because bson_destroy frees the buffer that data
    // points to.
    engine::MemoryStream input(std::vector<std::uint8_t>(data, data + written->len));
    bson_destroy(written);
    const Record read = BsonDataSerializer().Deserialize<Record>(input);
    EXPECT_EQ(read.name, "from libbson");
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.big, -5000000000);
    EXPECT_EQ(read.ratio, 1.25);
    EXPECT_TRUE(read.on);
    // The document has no "tags", and the child has just a name: absent fields are accepted.
    ASSERT_TRUE(read.child);
    EXPECT_EQ(read.child->name, "inner");
}

}  // namespace
}  // namespace Modules::Cairnet::Serialization::test
