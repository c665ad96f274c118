/*
 * Checks a dictionary that is stored as two parallel lists and rebuilt from them on loading. Load
 * parses a JSON text and reads it into a Screens value through ReadFields; the test then looks up
 * and changes entries in the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/storage/ContentReader.h"
#include "game/GeneralPlugin/Runtime/Scripts/HelperClasses/ModuleSerializableDictionary.h"

namespace Modules::General::test {
namespace {

struct Screens {
    ModuleSerializableDictionary<std::string, int> windows;
    void ReadFields(engine::ContentReader& reader) { reader.Field("windows", windows); }
};

Screens Load(const std::string& text) {
    const engine::Json root = engine::ContentReader::Parse(text, "screens.json");
    engine::ContentReader reader("screens.json", root);
    Screens screens;
    reader.Read(screens);
    return screens;
}

TEST(ModuleSerializableDictionary, RebuiltFromTheParallelListsAfterLoading) {
    // Three keys meet two values, so "C" has no partner and is left out without an error.
    const Screens shorter = Load(R"({"windows": {"keysList": ["A", "B", "C"], "valuesList": [1, 2]}})");
    EXPECT_EQ(shorter.windows.Count(), 2u);
    EXPECT_FALSE(shorter.windows.ContainsKey("C"));

    // For a repeated key the later value wins: "A" is first 1 and ends as 3.
    Screens repeated = Load(R"({"windows": {"keysList": ["A", "B", "A"], "valuesList": [1, 2, 3]}})");
    EXPECT_EQ(repeated.windows["A"], 3);
    EXPECT_EQ(repeated.windows["B"], 2);
    EXPECT_EQ(repeated.windows.Get("Z", 7), 7);
    // Indexing a missing key throws, where Get answers the given fallback. Add likewise refuses an
    // existing key, while Set accepts a new one.
    EXPECT_THROW(static_cast<void>(repeated.windows["Z"]), engine::KeyNotFoundException);
    EXPECT_THROW(repeated.windows.Add("A", 9), engine::DuplicateKeyException);
    repeated.windows.Set("Z", 4);
    EXPECT_TRUE(repeated.windows.Remove("B"));
    EXPECT_TRUE(repeated.windows.ContainsValue(4));
    // The lists stay as loaded.
    EXPECT_EQ(repeated.windows.KeysList().size(), 3u);
}

}  // namespace
}  // namespace Modules::General::test
