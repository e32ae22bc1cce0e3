#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/cli/crown_main.h"
#include "platform/exit_codes.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> arguments(argv + 1, argv + argc);
        return CrownMain(arguments, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "crown: internal error: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "crown: internal error\n";
    }
    return platform::ExitInternal;
}
