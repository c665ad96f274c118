/*
 * Forks one writer per round and listens to it through a pipe, which carries one byte at the start
 * and then eight bytes for each finished generation. Run kills the writer after a random delay and
 * reads the reports afterwards, since the pipe keeps them past the child's death. The last report
 * gives the range passed to the check and the number the next child starts from. Payload and
 * GenerationOf mirror each other, so a check can tell whole content from torn content.
 */
#include "tests/engine/reliability/KillHarness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>

namespace engine::testing {

namespace {

// An unset or empty variable gives the fallback. Parsing stops at the first character that is not
// a digit, so "12x" gives 12 and plain words give 0.
std::int64_t EnvironmentNumber(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoll(text, nullptr, 10);
}

// One call may take only part of the data, so the loop moves on by what was written; an
// interrupted call is simply repeated.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Everything the child sent, up to end of file (its death closes the pipe).
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // End of file arrives only when no process holds the write end: the parent closes its copy
        // right after the fork, the child's goes with its death.
        if (got <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Leaves only through _exit, so the child never runs the exit handlers or test reporting it
// inherited from the parent.
[[noreturn]] void RunChild(int reportFd, const KillHarness::Writer& write, std::int64_t first) {
    try {
        const char ready = 'r';
        if (!WriteAll(reportFd, &ready, 1)) {
            ::_exit(3);
        }
        for (std::int64_t generation = first;; ++generation) {
            write(generation);
            // Sent after the write has returned. A kill between the two leaves a generation on
            // disk that was not reported, which is why the check also accepts one more than the
            // last report.
            if (!WriteAll(reportFd, &generation, sizeof generation)) {
                ::_exit(3);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kill test writer failed: %s\n", error.what());
    }
    ::_exit(2);
}

}  // namespace

KillHarness::KillHarness() {
    _rounds = static_cast<int>(EnvironmentNumber("TOBBLE_KILL_ROUNDS", 30));
    _seed = static_cast<std::uint64_t>(EnvironmentNumber("TOBBLE_KILL_SEED", std::random_device{}()));
    _random.seed(_seed);
}

void KillHarness::Run(const Writer& write, const Check& check) {
    SCOPED_TRACE("TOBBLE_KILL_SEED=" + std::to_string(_seed));
    std::int64_t durable = 0;  // the last generation a child reported
    std::int64_t next = 1;     // the first generation of the next child
    std::uniform_int_distribution<int> delayMicroseconds(0, 20'000);
    for (int round = 0; round < _rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        // Pending output would otherwise be copied into the child and could be printed twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunChild(fds[1], write, next);
        }
        ::close(fds[1]);
        char ready = 0;
        // Waits for the ready byte, so the delay is measured from a running writer and not from
        // the start of the process.
        ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(_random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string reports = ReadAll(fds[0]);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << status << ")";
        const std::size_t count = reports.size() / sizeof(std::int64_t);
        // Say next is 5. Reports 5, 6 and 7 give durable 7 and newest 8, and the next child starts
        // at 9. With no report, durable keeps its earlier value, newest is 5 and the next child
        // starts at 6.
        std::int64_t newest = next;  // the generation the child may have been writing
        if (count > 0) {
            std::memcpy(&durable, reports.data() + (count - 1) * sizeof(std::int64_t), sizeof durable);
            newest = durable + 1;
        }
        check(durable, newest);
        // A failed assertion inside the check only leaves the check, so the loop has to ask for
        // it.
        if (::testing::Test::HasFailure()) {
            return;
        }
        // Generation numbers are never reused, so whatever landed is told apart from what follows.
        next = newest + 1;
    }
}

std::string KillHarness::Payload(std::int64_t generation) {
    const std::string number = std::to_string(generation);
    // Lengths run from 1024 to 55024 letters. Generation 8 has 8 % 7 = 1, so 10024 letters, each
    // an 'i'.
    const std::size_t length = 1024 + static_cast<std::size_t>(generation % 7) * 9000;
    return "<" + number + ">" + std::string(length, static_cast<char>('a' + generation % 26)) + "</" +
           number + ">";
}

std::int64_t KillHarness::GenerationOf(std::string_view text) {
    if (text.size() < 3 || text.front() != '<') {
        return -1;
    }
    const std::size_t close = text.find('>');
    // Rejects an empty number and one of more than 19 digits.
    if (close == std::string_view::npos || close == 1 || close > 20) {
        return -1;
    }
    std::int64_t generation = 0;
    for (std::size_t i = 1; i < close; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        generation = generation * 10 + (text[i] - '0');
    }
    // Rebuilding the payload compares the whole text at once. "<08>" parses as 8 but fails here,
    // because the payload of 8 starts with "<8>".
    return Payload(generation) == text ? generation : -1;
}

}  // namespace engine::testing
