#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageCodec.h"

namespace TobbleTestSupport {

// Compares a screenshot with its reference picture in the repository (both PNG). Rasterisers may
// differ by a rounding step on edges, so a pixel counts as changed only when a colour channel is off
// by more than 8, and up to one pixel in 200 may change; anything wider is a real change. With
// TOBBLE_UPDATE_REFERENCE set, the screenshot first replaces the reference.
inline ::testing::AssertionResult MatchesGoldenImage(const std::string& shot, const std::string& reference) {
    if (std::getenv("TOBBLE_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
    }
    engine::DecodedImage actual;
    if (!engine::ImageCodec::ReadPng(shot, actual)) {
        return ::testing::AssertionFailure() << "cannot read the screenshot " << shot;
    }
    engine::DecodedImage expected;
    if (!engine::ImageCodec::ReadPng(reference, expected)) {
        return ::testing::AssertionFailure() << "missing " << reference;
    }
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height
                                             << ", reference " << expected.width << "x" << expected.height;
    }
    std::size_t off = 0;
    int worst = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const auto a = actual.pixels[i];
        const auto b = expected.pixels[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        off += d > 8 ? 1 : 0;
    }
    if (off > actual.pixels.size() / 200) {
        return ::testing::AssertionFailure() << off << " of " << actual.pixels.size()
                                             << " pixels changed, worst channel difference " << worst;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace TobbleTestSupport
