/*
 * Reads the sample manifest afresh on each call from the ABTEST_SAMPLE_DIR folder; an unopened
 * file gives an empty string.
 */
#include "tests/game/AbTestPlugin/Runtime/Service/AbTestFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace AbTestTesting {

std::string AbTestFixture::SampleManifest() {
    std::ifstream file(std::filesystem::path(ABTEST_SAMPLE_DIR) / "two-group-manifest.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace AbTestTesting
