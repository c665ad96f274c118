#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"

namespace TobbleTestSupport {

// Saves the frame on screen as <name>_<process id>.png and reads it back into the image. The file is
// written to the temporary folder and removed, or, with TOBBLE_KEEP_SHOT=<folder>, kept in that
// folder for a look.
inline ::testing::AssertionResult ReadScreenshot(const std::string& name, engine::DecodedImage& image) {
    const char* keep = std::getenv("TOBBLE_KEEP_SHOT");
    const std::filesystem::path folder =
        keep != nullptr ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    if (keep != nullptr) {
        std::filesystem::create_directories(folder);
    }
    const std::string shot = (folder / (name + "_" + std::to_string(getpid()) + ".png")).string();
    if (!engine::RenderSystem::SaveScreenshot(shot)) {
        return ::testing::AssertionFailure() << "no screenshot " << shot;
    }
    const bool read = engine::ImageCodec::ReadPng(shot, image);
    if (keep == nullptr) {
        std::filesystem::remove(shot);
    }
    if (!read) {
        return ::testing::AssertionFailure() << "cannot read " << shot;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace TobbleTestSupport
