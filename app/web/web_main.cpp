// The web build's entry under node: its checks. In a page the program starts from the page's
// script instead (page_host.h), and main is not run.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/web/web_checks.h"
#include "platform/exit_codes.h"

int main(int argc, char** argv) {
    bool literal = false;
    bool verify = false;
    // The environment does not reach a program under node: the lanes are an option here.
    VectorPath lanes = ChosenVectorPath();
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verify") {
            verify = true;
        } else if (arg == "--literal") {
            literal = true;
        } else if (arg == "--lanes" && i + 1 < argc &&
                   (std::strcmp(argv[i + 1], "exact") == 0 ||
                    std::strcmp(argv[i + 1], "baseline") == 0)) {
            lanes = std::strcmp(argv[++i], "exact") == 0 ? VectorPath::Exact : VectorPath::Baseline;
        } else if (arg == "--time" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1 || runs > 1000) {
                std::cerr << "crown: --time needs a number of runs from 1 to 1000\n";
                return platform::ExitUsage;
            }
        } else {
            std::cerr << "crown: unknown option " << arg
                      << "; the web build's checks: --verify or --time N, with --literal or"
                         " --lanes exact|baseline\n";
            return platform::ExitUsage;
        }
    }
    if (verify == (runs > 0)) {
        std::cerr << "crown: give one of --verify and --time N\n";
        return platform::ExitUsage;
    }
    return verify ? RunWebVerify(literal, lanes, std::cout)
                  : RunWebTiming(literal, lanes, runs, std::cout);
}
