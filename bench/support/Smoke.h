#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench {

// The command line of a benchmark whose only option is `--smoke` (one short repetition, nothing
// judged): true with it, false without arguments; anything else prints the usage and ends the
// program with status 2.
inline bool SmokeRun(int argc, char** argv, const char* program) {
    const bool smoke = argc == 2 && std::string_view(argv[1]) == "--smoke";
    if (argc > 1 && !smoke) {
        std::fprintf(stderr, "usage: %s [--smoke]\n", program);
        std::exit(2);
    }
    return smoke;
}

}  // namespace bench
