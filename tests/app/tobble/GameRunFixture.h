#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace TobbleAppTests {

// Runs the desktop game (the executable given) as a child program, in fresh data folders under a
// temporary folder of its own (named by the suite), with the sound off: for a number of frames with
// the last frame saved as a screenshot, or with any arguments. The window opens on the display the
// environment names.
class GameRunFixture : public ::testing::Test {
protected:
    GameRunFixture(std::string folderName, std::string executable)
        : name(std::move(folderName)), program(std::move(executable)), temp(name) {}

    void SetUp() override { folder = temp.Path(); }

    // The game's exit code, or -1 when it did not start or did not exit by itself.
    int RunGame(const std::string& screenshot, int frames) const {
        return Wait(Start({"--frames", std::to_string(frames), "--screenshot", screenshot}));
    }

    // Starts the game with the arguments; its process id, or 0 when it did not start. The sanitizers'
    // options of the environment reach it unchanged (the game keeps leak tracking off itself while
    // its window lives).
    pid_t Start(const std::vector<std::string>& arguments) const {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (!text.starts_with("XDG_DATA_HOME=") && !text.starts_with("XDG_CACHE_HOME=") &&
                !text.starts_with("SDL_AUDIODRIVER=")) {
                environment.push_back(text);
            }
        }
        environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
        environment.push_back("XDG_CACHE_HOME=" + (folder / "cache").string());
        environment.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& text : environment) {
            envp.push_back(text.data());
        }
        envp.push_back(nullptr);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            return 0;
        }
        return pid;
    }

    // The exit code of the started game, or -1 when it did not start or ended by a signal.
    static int Wait(pid_t pid) {
        if (pid == 0) {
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
