/*
 * Fixes the JSON form of colours and vectors: the order of the keys when written, and what is
 * accepted when read. Values are written as objects of named components, and the reading side
 * finds them by name, so key order does not matter there. A null in place of the whole object
 * reads as zeros, while a missing or wrongly typed component is an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "game/CairnetPlugin/Runtime/Serialization/ColorConverter.h"
#include "game/CairnetPlugin/Runtime/Serialization/VectorConverter.h"

namespace Modules::Cairnet::Serialization::test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Json;

TEST(ColorConverter, WritesAlphaFirstAndReadsByName) {
    EXPECT_EQ(ColorConverter::WriteJson(Color(0.25f, 0.5f, 0.75f, 1.0f)).dump(),
              R"({"a":1.0,"r":0.25,"g":0.5,"b":0.75})");
    // Byte colours are written as fractions of 255, so 255 becomes 1.0 and both colour types share
    // one form.
    EXPECT_EQ(ColorConverter::WriteJson(Color32(255, 0, 0, 255)).dump(),
              R"({"a":1.0,"r":1.0,"g":0.0,"b":0.0})");
    EXPECT_EQ(ColorConverter::WriteJson(static_cast<const Color*>(nullptr)), Json(nullptr));

    const Color read = ColorConverter::ReadColor(ColorConverter::WriteJson(Color(0.25f, 0.5f, 0.75f, 1.0f)));
    EXPECT_EQ(read, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(ColorConverter::ReadColor(Json::parse(R"({"b":1,"g":0,"r":0,"a":1})")), Color(0, 0, 1, 1));
    EXPECT_EQ(ColorConverter::ReadColor(Json(nullptr)), Color(0, 0, 0, 0));
    EXPECT_TRUE(ColorConverter::CanConvert<Color32>());
    EXPECT_FALSE(ColorConverter::CanConvert<engine::Vector2>());
}

TEST(ColorConverter, ByteColoursReadBackAsWritten) {
    // Fractions are scaled by 255 and rounded: 0.2 gives 51, and 0.5 gives 127.5, which becomes
    // 128. The form is chosen for the object as a whole: in the third case "g" is 1 and stays 1,
    // because its neighbours are plainly bytes, while in the first case 1 means 255.
    const std::pair<const char*, Color32> cases[] = {
        // Written by this converter: fractions.
        {R"({"a":1,"r":1,"g":0,"b":0})", Color32(255, 0, 0, 255)},
        {R"({"a":0.5,"r":0.2,"g":0.4,"b":0.6})", Color32(51, 102, 153, 128)},
        // Older data in bytes stays bytes.
        {R"({"r":200,"g":1,"b":0,"a":255})", Color32(200, 1, 0, 255)},
        {"null", Color32(0, 0, 0, 0)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ColorConverter::ReadColor32(Json::parse(text)), expected) << text;
    }
    // Small values are the delicate ones: 1 is written as 1/255 and must come back as 1, neither
    // rounded to 0 nor taken for a full component.
    for (const Color32 colour : {Color32(1, 2, 3, 4), Color32(255, 128, 0, 255), Color32(0, 0, 0, 1)}) {
        EXPECT_EQ(ColorConverter::ReadColor32(ColorConverter::WriteJson(colour)), colour);
    }
    // A value past the byte range raises its own kind of error, apart from the one for a missing
    // component.
    EXPECT_THROW(ColorConverter::ReadColor32(Json::parse(R"({"r":256,"g":0,"b":0,"a":255})")),
                 engine::OverflowException);
    EXPECT_THROW(ColorConverter::ReadColor32(Json::parse(R"({"r":1,"g":0,"b":0})")),
                 engine::JsonConversionException);
    // Text is not converted to a number, even when it holds one.
    EXPECT_THROW(ColorConverter::ReadColor(Json::parse(R"({"r":"1","g":0,"b":0,"a":1})")),
                 engine::JsonConversionException);
    EXPECT_THROW(ColorConverter::ReadColor(Json::parse("[1,0,0,1]")), engine::JsonConversionException);
}

TEST(VectorConverter, ComponentsInOrderAndSwitches) {
    const engine::Vector4 v4(1, 2, 3, 4);
    EXPECT_EQ(VectorConverter::WriteJson(&v4).dump(), R"({"x":1.0,"y":2.0,"z":3.0,"w":4.0})");
    const engine::Vector2 v2(0.5f, -1);
    EXPECT_EQ(VectorConverter::WriteJson(&v2).dump(), R"({"x":0.5,"y":-1.0})");
    EXPECT_EQ(VectorConverter::WriteJson(static_cast<const engine::Vector3*>(nullptr)), Json(nullptr));
    EXPECT_EQ(VectorConverter::ReadVector3(Json::parse(R"({"z":3,"x":1,"y":2})")), engine::Vector3(1, 2, 3));
    EXPECT_EQ(VectorConverter::ReadVector4(Json(nullptr)), engine::Vector4(0, 0, 0, 0));
    // Null as a whole gives zeros, but an object that lacks "w" is refused and not filled up.
    EXPECT_THROW(VectorConverter::ReadVector4(Json::parse(R"({"x":1,"y":2,"z":3})")),
                 engine::JsonConversionException);

    EXPECT_TRUE(VectorConverter().CanConvert<engine::Vector3>());
    // The first switch stands for Vector2; with the other two off, the larger vectors are turned
    // down.
    const VectorConverter onlyTwo(true, false, false);
    EXPECT_TRUE(onlyTwo.CanConvert<engine::Vector2>());
    EXPECT_FALSE(onlyTwo.CanConvert<engine::Vector3>());
    EXPECT_FALSE(onlyTwo.CanConvert<engine::Vector4>());
    EXPECT_FALSE(onlyTwo.CanConvert<Color>());
}

}  // namespace
}  // namespace Modules::Cairnet::Serialization::test
