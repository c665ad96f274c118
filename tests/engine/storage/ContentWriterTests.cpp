/*
 * Checks that records are written as JSON in a fixed form and that the reader restores them from
 * it. One templated ReadFields per record serves both directions: the writer takes values out
 * through the same Field calls with which the reader puts them in, so keys and order can't drift
 * apart.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentWriter.h"

namespace engine {
namespace {

// B is 3 and not 1, so the expected output shows that the enum's value is written, not its
// position.
enum class Kind { A = 0, B = 3 };

struct Part {
    std::string name;
    int level = 0;
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("name", name);
        io.Field("level", level);
    }
    // Lets the test compare whole lists of parts after reading them back.
    bool operator==(const Part&) const = default;
};

// Every built-in form once, in declared order.
struct Loadout {
    bool on = false;
    float scale = 0.0f;
    Kind kind = Kind::A;
    Vector2 at;
    Color tint;
    Color32 badge;
    std::vector<Part> parts;
    std::map<std::string, int> counts;
    std::optional<int> limit;
    std::shared_ptr<Part> spare;
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("on", on);
        io.Field("scale", scale);
        io.Field("kind", kind);
        io.Field("at", at);
        io.Field("tint", tint);
        io.Field("badge", badge);
        io.Field("parts", parts);
        io.Field("counts", counts);
        io.Field("limit", limit);
        io.Field("spare", spare);
    }
};

TEST(ContentWriter, WritesWhatTheReaderReadsBackInDeclaredOrder) {
    Loadout loadout;
    loadout.on = true;
    loadout.scale = 0.5f;
    loadout.kind = Kind::B;
    loadout.at = Vector2(1, 2);
    loadout.tint = Color(1, 0, 0.5f, 1);
    loadout.badge = Color32(255, 1, 2, 3);
    loadout.parts = {{"arm", 2}, {"leg", 1}};
    loadout.counts = {{"x", 1}};
    const Json json = ContentWriter().Write(loadout);
    // Comparing the dumped text, not the tree, also fixes the member order and the number form:
    // floats appear as 1.0, integers as 1.
    EXPECT_EQ(
        json.dump(),
        R"({"on":true,"scale":0.5,"kind":3,"at":{"x":1.0,"y":2.0},"tint":{"r":1.0,"g":0.0,"b":0.5,"a":1.0},)"
        R"("badge":{"r":255,"g":1,"b":2,"a":3},"parts":[{"name":"arm","level":2},{"name":"leg","level":1}],)"
        R"("counts":{"x":1},"limit":null,"spare":null})");

    Loadout read;
    // Reading must replace this element; appending to it would leave three parts instead of two.
    read.parts = {{"default", 0}};
    ContentReader reader("loadout", json);
    reader.Read(read);
    EXPECT_EQ(read.kind, Kind::B);
    EXPECT_EQ(read.parts, loadout.parts);
    EXPECT_EQ(read.badge, loadout.badge);
    // Writing the result again covers the remaining fields, including those not compared one by
    // one.
    EXPECT_EQ(ContentWriter().Write(read), json);
}

TEST(ContentWriter, ConvertersReplaceTheBuiltInForm) {
    ContentWriter writer;
    // Puts "a" first, unlike the built-in form, so the order of the output proves that the
    // converter was used although all the values are zero.
    writer.AddConverter<Color>([](const Color& c) {
        return Json{{"a", c.a}, {"r", c.r}, {"g", c.g}, {"b", c.b}};
    });
    Loadout loadout;
    loadout.spare = std::make_shared<Part>(Part{"hand", 4});
    const Json json = writer.Write(loadout);
    EXPECT_EQ(json["tint"].dump(), R"({"a":0.0,"r":0.0,"g":0.0,"b":0.0})");
    // A shared pointer is written as the object it points to, with no wrapper around it; a null
    // one is written as null.
    EXPECT_EQ(json["spare"].dump(), R"({"name":"hand","level":4})");
    EXPECT_EQ(ContentWriter().Write(DateTime(2026, 12, 26, DateTimeKind::Utc)), Json("2026-12-26T00:00:00Z"));
}

}  // namespace
}  // namespace engine
