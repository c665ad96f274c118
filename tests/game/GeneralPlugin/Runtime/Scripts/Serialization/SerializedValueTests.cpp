/*
 * Checks two value holders used by serialization: one tags a std::any with a kind, the other keeps
 * a value as JSON text beside a type name. The first test compares kinds and stored types
 * directly. The second registers Reward, writes one, then feeds hand-written JSON through Load to
 * see which names and texts turn back into objects. The type registry is static, so that test
 * resets it at its end.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/JSONSerializedValue.h"
#include "game/GeneralPlugin/Runtime/Scripts/Serialization/SerializedValue.h"

namespace Serialization::test {
namespace {

TEST(SerializedValue, KindsStoreTheirValueAndOtherKindsIgnoreIt) {
    struct Case {
        std::any value;
        SerializedType kind;
    };
    const Case cases[] = {
        {true, SerializedType::Boolean},
        {7, SerializedType::Integer},
        {2.5f, SerializedType::Float},
        {std::string("text"), SerializedType::String},
        {engine::Vector2(1, 2), SerializedType::Vector2},
        {engine::Vector3(1, 2, 3), SerializedType::Vector3},
    };
    // The stored type must match exactly, not merely convert: 2.5f has to come back as a float and
    // the text as a std::string.
    for (const Case& c : cases) {
        const SerializedValue slot(c.value, "p");
        EXPECT_EQ(slot.parameterType, c.kind);
        EXPECT_EQ(slot.Value().type(), c.value.type());
    }
    EXPECT_EQ(std::any_cast<int>(SerializedValue(7, "p").Value()), 7);

    // Setting 3 on a Rect slot is dropped without an exception, in contrast to the string given to
    // an Integer slot further down, which throws.
    SerializedValue rect;
    rect.parameterType = SerializedType::Rect;
    rect.SetValue(3);
    EXPECT_FALSE(rect.Value().has_value());
    EXPECT_FALSE(SerializedValue().Value().has_value());

    // 3.0 is a double, and that type maps to no kind, so construction fails; 2.5f above is
    // accepted because it is a float.
    EXPECT_THROW(SerializedValue(3.0, "double"), engine::KeyNotFoundException);
    SerializedValue number(typeid(int), "n");
    EXPECT_THROW(number.SetValue(std::string("no")), engine::InvalidCastException);
}

struct Reward {
    std::string id;
    int amount = 0;
    template <class Io>
    void ReadFields(Io& io) {
        io.Field("id", id);
        io.Field("amount", amount);
    }
};

JSONSerializedValue Load(const std::string& text) {
    const engine::Json root = engine::ContentReader::Parse(text, "value.json");
    engine::ContentReader reader("value.json", root);
    JSONSerializedValue value;
    reader.Read(value);
    return value;
}

TEST(JSONSerializedValue, OnlyRegisteredTypesAreMadeFromStoredNames) {
    JSONSerializedValue::RegisterType<Reward>("Game.Reward");
    JSONSerializedValue set;
    set.SetValue(Reward{"coins", 5});
    EXPECT_EQ(set.Type(), "Game.Reward");
    EXPECT_EQ(set.Json(), R"({"id":"coins","amount":5})");

    const JSONSerializedValue loaded =
        Load(R"({"json": "{\"id\":\"gems\",\"amount\":2}", "type": "Game.Reward"})");
    EXPECT_EQ(std::any_cast<const Reward&>(loaded.Value()).amount, 2);
    EXPECT_FALSE(Load(R"({"json": "", "type": "Game.Reward"})").Value().has_value());
    EXPECT_FALSE(Load(R"({"json": "null", "type": "Game.Reward"})").Value().has_value());
    EXPECT_EQ(std::any_cast<const engine::Json&>(Load(R"({"json": "[1]", "type": ""})").Value()),
              engine::Json({1}));

    // Neither load throws: an unregistered name and a field of the wrong type both give an empty
    // value, and the unregistered name is also logged as a warning.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(Load(R"({"json": "{}", "type": "System.IO.File"})").Value().has_value());
    EXPECT_FALSE(Load(R"({"json": "{\"amount\":\"x\"}", "type": "Game.Reward"})").Value().has_value());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"System.IO.File\" is not registered"));
    EXPECT_THROW(set.SetValue(std::vector<int>{}), engine::ArgumentException);
    JSONSerializedValue::ResetTypes();
}

}  // namespace
}  // namespace Serialization::test
