#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/crown_main.h"
#include "app/cli/standard_output.h"
#include "platform/exit_codes.h"

namespace {

// What was written to standard output must have reached it: a full disk or a closed file is an
// error, not a success a script would take at its word. A run that has already said it cannot
// write its output (the trace to standard output, say) says nothing more.
int CheckStandardOutput(int code, const StandardOutput& output) {
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = output.FirstError() != 0 ? output.FirstError() : errno;
    if (flushed && std::ferror(stdout) == 0 && std::cout.good()) return code;
    if (code == platform::ExitOutput) return code;
    std::cerr << "crown: cannot write standard output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return code == platform::ExitOk ? platform::ExitOutput : code;
}

int Run(const std::vector<std::string_view>& arguments, const StandardOutput& output) {
    try {
        return CheckStandardOutput(CrownMain(arguments, std::cout, std::cerr), output);
    } catch (const std::exception& failure) {
        std::cerr << "crown: internal error: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "crown: internal error\n";
    }
    return platform::ExitInternal;
}

}  // namespace

int main(int argc, char** argv) {
    StandardOutput output;
    std::streambuf* const stdio = std::cout.rdbuf(&output);
    const int code = Run(std::vector<std::string_view>(argv + 1, argv + argc), output);
    std::cout.rdbuf(stdio);
    return code;
}
