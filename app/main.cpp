/*
 * Passes the arguments after the program name to CrownMain and returns its exit code.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/crown_main.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return CrownMain(arguments, std::cout, std::cerr);
}
