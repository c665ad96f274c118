#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace TobbleTestSupport {

// A child program with its standard output on a pipe, read line by line, that the test can kill
// without warning (SIGKILL) at any moment. Its standard error goes where the test's goes. The
// destructor kills and reaps a child that is still running.
class ChildProcess {
public:
    // Runs `program` with `arguments` and the extra environment entries ("NAME=value").
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output without its newline; nothing when the output ended or the time ran out.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void Kill();
    // Waits for the end; the exit status as waitpid gives it.
    int Wait();
    pid_t Pid() const { return pid; }

    // The path of the running test program (to start it again as the child).
    static std::string SelfPath();

private:
    pid_t pid = -1;
    int output = -1;
    bool reaped = false;
    int status = 0;
    std::string buffer;
};

}  // namespace TobbleTestSupport
