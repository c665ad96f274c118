#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace TobbleAppTests {

// Runs the desktop game (the executable given) as a child program for a number of frames, in fresh data
// folders under a temporary folder of its own (named by the suite), with the sound off and the last
// frame saved as a screenshot. The window opens on the display the environment names.
class GameRunFixture : public ::testing::Test {
protected:
    GameRunFixture(std::string folderName, std::string executable)
        : name(std::move(folderName)), program(std::move(executable)), temp(name) {}

    void SetUp() override { folder = temp.Path(); }

    // The game's exit code, or -1 when it did not start or did not exit by itself.
    int RunGame(const std::string& screenshot, int frames) const {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (!text.starts_with("XDG_DATA_HOME=") && !text.starts_with("XDG_CACHE_HOME=") &&
                !text.starts_with("SDL_AUDIODRIVER=") && !text.starts_with("ASAN_OPTIONS=")) {
                environment.push_back(text);
            }
        }
        // SDL's D-Bus set-up and Mesa's driver keep allocations until exit on purpose (see the
        // engine's window tests); in a sanitizer build the game's leak report would only list those.
        const char* asanOptions = std::getenv("ASAN_OPTIONS");
        environment.push_back(std::string("ASAN_OPTIONS=") + (asanOptions != nullptr ? asanOptions : "") +
                              (asanOptions != nullptr && *asanOptions != '\0' ? ":" : "") + "detect_leaks=0");
        environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
        environment.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
        environment.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& text : environment) {
            envp.push_back(text.data());
        }
        envp.push_back(nullptr);
        const std::string count = std::to_string(frames);
        const char* argv[] = {program.c_str(), "--frames",         count.c_str(),
                              "--screenshot",  screenshot.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char* const*>(argv),
                        envp.data()) != 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path folder;

private:
    std::string name;
    std::string program;
    TobbleTestSupport::TempFolder temp;
};

}  // namespace TobbleAppTests
