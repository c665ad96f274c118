#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/generator/SoundGenerator.h"
#include "content/generator/SoundHashes.h"
#include "content/generator/SoundRecipes.h"
#include "engine/storage/ApplicationPaths.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRecordedHashes = "content/generator/SoundHashes.txt";

std::vector<unsigned char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recipe or synthesis change shows up here: every clip the recipes make has the hash recorded
// for it, one recipe a clip. After listening to a changed clip, run scripts/make-content.
TEST(ContentSoundsTest, TheRecipesMakeExactlyTheRecordedClips) {
    const Content::SoundHashes current = Content::CurrentSoundHashes();
    EXPECT_EQ(current.size(), Content::SoundRecipes().size()) << "two recipes write one clip";
    for (const std::string& difference :
         Content::CompareSoundHashes(Content::ReadSoundHashes(kRecordedHashes.string()), current)) {
        ADD_FAILURE() << difference << " (run scripts/make-content)";
    }
}

// The game reads the clips the build wrote: the same bytes, nothing stale beside them, and no
// committed clip under the resources that would be read instead.
TEST(ContentSoundsTest, TheBuildWroteEveryClipWhereTheGameReadsIt) {
    const fs::path generated = fs::path(engine::ApplicationPaths::GeneratedResourcesPath()) / "Sounds";
    Content::SoundHashes written;
    for (const auto& entry : fs::recursive_directory_iterator(generated)) {
        if (entry.is_regular_file()) {
            written[fs::relative(entry.path(), generated).generic_string()] =
                Content::Sha256Hex(Bytes(entry.path()));
        }
    }
    EXPECT_EQ(written, Content::CurrentSoundHashes());
    for (const auto& entry : fs::recursive_directory_iterator("content/Resources/Sounds")) {
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path() << " shadows the generated clip";
    }
}

TEST(ContentSoundsTest, AMalformedHashesFileNamesItsLine) {
    TobbleTestSupport::TempFolder folder;
    const fs::path file = fs::path(folder.Path()) / "SoundHashes.txt";
    std::ofstream(file) << std::string(64, 'a') << "  UI/ok.wav\nnot a hash line\n";
    try {
        Content::ReadSoundHashes(file.string());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(":2:"), std::string::npos) << error.what();
    }
}

}  // namespace
