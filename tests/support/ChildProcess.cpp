/*
 * Starts a program by fork and execve with its standard output on a pipe, and hands that output
 * back a line at a time. ReadLine keeps bytes past the newline in a buffer for the next call.
 * Kill, Wait and the destructor share the reaped flag, so the process is waited for once and not
 * signalled afterwards.
 */
#include "tests/support/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace TobbleTestSupport {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envText;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envText.emplace_back(*entry);
    }
    envText.insert(envText.end(), environment.begin(), environment.end());
    // The pointers are taken only once the string vectors are complete, since growth could move
    // the text they point to.
    std::vector<char*> argv;
    for (auto& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& text : envText) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);

    pid = fork();
    if (pid < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // The program needs a path, as execve does not search PATH. On failure _exit ends the copy
        // without running the test program's exit handlers or flushing its inherited buffers.
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    // While the parent held a write end, reading would not see the end of output.
    close(pipeEnds[1]);
    output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    if (!reaped && pid > 0) {
        // Killing first keeps Wait from blocking on a child that would run on.
        Kill();
        Wait();
    }
    if (output >= 0) {
        close(output);
    }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    // One deadline covers the whole call, so partial chunks and interrupted polls do not extend
    // it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto newline = buffer.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer.substr(0, newline);
            buffer.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd wait{output, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char chunk[4096];
        const ssize_t count = read(output, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return std::nullopt;
        }
        buffer.append(chunk, static_cast<std::size_t>(count));
    }
}

void ChildProcess::Kill() {
    if (!reaped && pid > 0) {
        ::kill(pid, SIGKILL);
    }
}

int ChildProcess::Wait() {
    if (!reaped && pid > 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The pid may be reused from here on; later calls return the stored status.
        reaped = true;
    }
    return status;
}

std::string ChildProcess::SelfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        throw std::runtime_error("cannot read /proc/self/exe");
    }
    // readlink adds no terminating null, so the length bounds the string.
    return std::string(path, static_cast<std::size_t>(length));
}

}  // namespace TobbleTestSupport
