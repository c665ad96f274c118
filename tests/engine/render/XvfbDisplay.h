#pragma once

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
        for (int display = 91; display < 140 && _pid <= 0; ++display) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
            if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) {
                continue;
            }
            const std::string name = ":" + std::to_string(display);
            const char* argv[] = {server,       name.c_str(), "-screen", "0",
                                  "800x600x24", "-nolisten",  "tcp",     nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, server, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
                return;
            }
            for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    pid = -1;  // lost a race for the number; try the next one
                    break;
                }
            }
            // A server that lost a race for the number exits at once, while the socket it saw may
            // be the winner's: make sure ours is still running before taking the display.
            if (pid > 0 && access(socket.c_str(), F_OK) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    pid = -1;
                }
            }
            if (pid > 0 && access(socket.c_str(), F_OK) == 0) {
                _pid = pid;
                _name = name;
            } else if (pid > 0) {
                Stop(pid);
            }
        }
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
