// Start-up benchmark: eleven times, starts the headless game once on fresh data folders (the first
// start, played through as a player does, not timed) and then again on the same folders (a later
// launch), and reads the time the later launch reports (tobble --startup-time) from its process
// start to the end of the first frame in which a tap reached the game: the loading screen gone, the
// tap taken by the game scene or by the window the launch flow opened over it. Prints every run,
// with the reason when a run reported no time, and the median against the goal. `--smoke` makes one run and
// judges nothing.
//   startup_bench [--smoke] [path/to/tobble]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/FirstStart.h"

extern char** environ;

namespace {

constexpr int Runs = 11;
constexpr double GoalSeconds = 0.5;
constexpr const char* Marker = "startup: first tap reached the game ";

struct Launch {
    int status = 0;      // as waitpid gives it
    std::string output;  // standard output and error
    bool started = false;
};

// One headless run of the game on the data folders under `dataHome`.
Launch RunGame(const std::string& executable, const std::filesystem::path& dataHome,
               const std::vector<std::string>& arguments) {
    std::filesystem::create_directories(dataHome / "data");
    std::filesystem::create_directories(dataHome / "cache");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("XDG_DATA_HOME=") && !text.starts_with("XDG_CACHE_HOME=")) {
            environment.push_back(text);
        }
    }
    environment.push_back("XDG_DATA_HOME=" + (dataHome / "data").string());
    environment.push_back("XDG_CACHE_HOME=" + (dataHome / "cache").string());
    std::vector<char*> envp;
    for (auto& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> words = {executable, "--headless", "--network", "none"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    Launch launch;
    int fds[2];
    if (pipe(fds) != 0) {
        return launch;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return launch;
    }
    launch.started = true;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
        launch.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    waitpid(pid, &launch.status, 0);
    return launch;
}

// Why a launch gave no time: how it ended and its last lines.
std::string Reason(const Launch& launch) {
    if (!launch.started) {
        return "the game could not be started";
    }
    std::string ended = WIFSIGNALED(launch.status)
                            ? "killed by signal " + std::to_string(WTERMSIG(launch.status))
                            : "exit status " + std::to_string(WEXITSTATUS(launch.status));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < launch.output.size()) {
        std::size_t end = launch.output.find('\n', begin);
        if (end == std::string::npos) {
            end = launch.output.size();
        }
        lines.push_back(launch.output.substr(begin, end - begin));
        begin = end + 1;
    }
    std::string tail;
    for (std::size_t i = lines.size() > 4 ? lines.size() - 4 : 0; i < lines.size(); ++i) {
        tail += "\n    " + lines[i];
    }
    return ended + "; its last lines:" + tail;
}

// The seconds one later launch reports, or a negative number with the reason.
double RunOnce(const std::string& executable, const std::filesystem::path& dataHome, std::string& reason) {
    // The first start (the introduction and its subscription offer, closed as a player does) writes
    // the player's progress; the frames are enough for it to reach the game and quit cleanly.
    const auto script = dataHome / "first-start.txt";
    std::filesystem::create_directories(dataHome);
    std::FILE* file = std::fopen(script.c_str(), "w");
    if (file == nullptr || std::fputs(bench::FirstStartScript, file) < 0 || std::fclose(file) != 0) {
        reason = "the first start's input script could not be written";
        return -1;
    }
    const Launch first =
        RunGame(executable, dataHome,
                {"--frames", std::to_string(bench::FirstStartFrames), "--input-script", script.string()});
    if (!first.started || !WIFEXITED(first.status) || WEXITSTATUS(first.status) != 0) {
        reason = "first start: " + Reason(first);
        return -1;
    }
    // Frames are not the limit: the start-up waits on threads whose pace does not follow the frames,
    // so the later launch gets frames to spare.
    const Launch later = RunGame(executable, dataHome, {"--frames", "3000", "--startup-time"});
    const auto at = later.output.find(Marker);
    if (at == std::string::npos) {
        reason = "later launch: " + Reason(later);
        return -1;
    }
    return std::strtod(later.output.c_str() + at + std::string(Marker).size(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    std::string executable = TOBBLE_EXECUTABLE;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--smoke") {
            smoke = true;
        } else {
            executable = argv[i];
        }
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tobble-bench-startup-" + std::to_string(getpid()));
    const int runs = smoke ? 1 : Runs;
    std::vector<double> times;
    int failed = 0;
    for (int run = 1; run <= runs; ++run) {
        std::string reason;
        const double seconds = RunOnce(executable, root / std::to_string(run), reason);
        if (seconds < 0) {
            std::printf("run %2d: no start-up time reported (%s)\n", run, reason.c_str());
            ++failed;
            continue;
        }
        std::printf("run %2d: %.3f s\n", run, seconds);
        std::fflush(stdout);
        times.push_back(seconds);
    }
    std::filesystem::remove_all(root);
    if (failed > 0) {
        std::printf("%d of %d runs reported no start-up time\n", failed, runs);
        return 1;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    if (smoke) {
        std::printf("smoke run: %.3f s to the first tap the game takes, nothing judged\n", median);
        return 0;
    }
    std::printf("median start-up to the first tap the game takes: %.3f s over %zu runs (goal %.1f s: %s)\n",
                median, times.size(), GoalSeconds, median <= GoalSeconds ? "met" : "missed");
    return 0;
}
