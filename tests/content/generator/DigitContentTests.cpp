/*
 * Compares the ten committed digit images byte for byte with what DigitPainter produces now,
 * checks that they decode at the painter's width, and makes sure no two are the same.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/generator/DigitPainter.h"
#include "engine/render/Texture2D.h"

namespace DigitContentTests {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After changing the painter, run scripts/make-content.
TEST(DigitContentTest, CommittedDigitsAreWhatThePainterDrawsAndDiffer) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (int digit = 0; digit < 10; ++digit) {
        const fs::path file = fs::path(Content::DigitPainter::Folder) / (std::to_string(digit) + ".png");
        // Must come before Bytes, which returns an empty vector for a file it cannot open and
        // would hide the real cause.
        ASSERT_TRUE(fs::exists(file)) << file << ": run scripts/make-content";
        const auto committed = Bytes(file);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both byte vectors.
        EXPECT_TRUE(committed == Content::DigitPainter::PaintPng(digit))
            << digit << ": run scripts/make-content";
        auto texture = engine::Texture2D::FromImage(committed);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), Content::DigitPainter::Width);
        // Looks only at earlier digits, so each pair is compared once, 45 in all.
        for (const auto& other : seen) {
            EXPECT_FALSE(other == committed) << digit;
        }
        seen.push_back(committed);
    }
}

}  // namespace
}  // namespace DigitContentTests
