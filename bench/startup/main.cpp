// Start-up benchmark: runs the game headless eleven times, each in fresh data folders (a first
// launch), and reads the time each run reports from its process start to the end of its first
// interactive frame. Prints every run and the median against the goal.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int Runs = 11;
constexpr double GoalSeconds = 0.5;
constexpr const char* Marker = "startup: first interactive frame ended ";

// The reported seconds of one run, or a negative number when it reported none.
double RunOnce(const std::string& executable, const std::filesystem::path& dataHome) {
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

    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string frames = "120";
    const char* argv[] = {executable.c_str(), "--headless",     "--frames",
                          frames.c_str(),     "--startup-time", nullptr};
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, executable.c_str(), &actions, nullptr, const_cast<char* const*>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const auto at = output.find(Marker);
    if (at == std::string::npos) {
        return -1;
    }
    return std::strtod(output.c_str() + at + std::string(Marker).size(), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string executable = argc > 1 ? argv[1] : TOBBLE_EXECUTABLE;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tobble-bench-startup-" + std::to_string(getpid()));
    std::vector<double> times;
    for (int run = 1; run <= Runs; ++run) {
        const double seconds = RunOnce(executable, root / std::to_string(run));
        if (seconds < 0) {
            std::printf("run %2d: no start-up time reported\n", run);
            continue;
        }
        std::printf("run %2d: %.3f s\n", run, seconds);
        times.push_back(seconds);
    }
    std::filesystem::remove_all(root);
    if (times.empty()) {
        std::printf("no run reported its start-up time\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("median start-up to the first interactive frame: %.3f s over %zu runs (goal %.1f s: %s)\n",
                median, times.size(), GoalSeconds, median <= GoalSeconds ? "met" : "missed");
    return 0;
}
