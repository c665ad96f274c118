#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/generator/SoundGenerator.h"
#include "content/generator/SoundRecipes.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCommitted = "content/Resources/Sounds";

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed clips are exactly what the recipes make: regenerate, compare bytes, and find no
// clip without a recipe. After changing a recipe, run scripts/make-content.
TEST(ContentSoundsTest, RegeneratedClipsMatchTheCommittedFilesByteForByte) {
    TobbleTestSupport::TempFolder folder;
    const int written = Content::GenerateSounds(folder.Path());
    ASSERT_EQ(written, static_cast<int>(Content::SoundRecipes().size()));

    std::set<std::string> expected;
    std::uintmax_t total = 0;
    for (const Content::SoundRecipe& recipe : Content::SoundRecipes()) {
        const std::string name = std::string(recipe.path) + ".wav";
        EXPECT_TRUE(expected.insert(name).second) << "two recipes for " << name;
        const fs::path committed = kCommitted / name;
        ASSERT_TRUE(fs::exists(committed)) << committed << " is missing: run scripts/make-content";
        EXPECT_TRUE(Bytes(committed) == Bytes(fs::path(folder.Path()) / name))
            << committed << " differs from its recipe: run scripts/make-content";
        total += fs::file_size(committed);
    }
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kCommitted)) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") {
            found.insert(fs::relative(entry.path(), kCommitted).generic_string());
        }
    }
    EXPECT_EQ(found, expected);
    // The character's voice lines are the longest clips; a megabyte keeps the set small.
    EXPECT_LT(total, 1024u * 1024u) << "keep the generated clips short";
}

}  // namespace
