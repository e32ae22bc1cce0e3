#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/crown_main.h"
#include "platform/exit_codes.h"

namespace {

// What was written to standard output must have reached it: a full disk or a closed file is an
// error, not a success a script would take at its word.
int CheckStandardOutput(int code) {
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::ferror(stdout) == 0 && std::cout.good()) return code;
    std::cerr << "crown: cannot write standard output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return code == platform::ExitOk ? platform::ExitOutput : code;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        return CheckStandardOutput(CrownMain(arguments, std::cout, std::cerr));
    } catch (const std::exception& failure) {
        std::cerr << "crown: internal error: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "crown: internal error\n";
    }
    return platform::ExitInternal;
}
