#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace engine::testing {

// Starts a private Xvfb server on a free display number for the life of the object and points
// DISPLAY at it, with Mesa's software rasteriser. Ok() is false when Xvfb is not installed or
// does not come up, so window tests can skip.
class XvfbDisplay {
public:
    XvfbDisplay() {
        const char* server = "/usr/bin/Xvfb";
        if (access(server, X_OK) != 0) {
            return;
        }
        // The server picks a free display number itself and writes it to the pipe once it is
        // listening, so parallel test processes never race for one number.
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {server,       "-displayfd", fd.c_str(), "-screen", "0",
                              "800x600x24", "-nolisten",  "tcp",      nullptr};
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, server, &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        // Read until the newline, for at most ten seconds in all.
        for (int waited = 0; waited < 100 && number.find('\n') == std::string::npos; ++waited) {
            if (poll(&ready, 1, 100) > 0) {
                char buffer[16];
                const ssize_t got = read(fds[0], buffer, sizeof buffer);
                if (got <= 0) {
                    break;  // the server exited
                }
                number.append(buffer, static_cast<std::size_t>(got));
            }
        }
        close(fds[0]);
        if (number.empty() || number.find('\n') == std::string::npos) {
            Stop(pid);
            return;
        }
        number.erase(number.find('\n'));
        _pid = pid;
        _name = ":" + number;
        if (_pid > 0) {
            if (const char* old = std::getenv("DISPLAY")) {
                _oldDisplay = old;
                _hadDisplay = true;
            }
            setenv("DISPLAY", _name.c_str(), 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
    }
    ~XvfbDisplay() {
        if (_pid > 0) {
            Stop(_pid);
            if (_hadDisplay) {
                setenv("DISPLAY", _oldDisplay.c_str(), 1);
            } else {
                unsetenv("DISPLAY");
            }
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ok() const noexcept { return _pid > 0; }
    const std::string& Name() const noexcept { return _name; }

private:
    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    pid_t _pid = -1;
    std::string _name;
    std::string _oldDisplay;
    bool _hadDisplay = false;
};

}  // namespace engine::testing
