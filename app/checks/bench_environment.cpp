/*
 * Gathers what a benchmark ran on. The version and build type are macros fixed when the program is
 * built, as are the compiler's own, while the processor, thread count and time are asked of the
 * running system at each call.
 */
#include "app/checks/bench_environment.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

// The model name the kernel reports for the first processor: "model name" on x86, else the
// first of the names other processors use.
std::string CpuModel() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    for (const char* key : {"model name", "Model", "Hardware", "cpu model"}) {
        // A pass that finds nothing leaves the stream failed at its end, so its state is cleared
        // before rewinding for the next key.
        info.clear();
        info.seekg(0);
        while (std::getline(info, line)) {
            if (line.rfind(key, 0) != 0) continue;
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const size_t start = line.find_first_not_of(" \t", colon + 1);
            if (start != std::string::npos) return line.substr(start);
        }
    }
    return "unknown";
}

// Clang is tested first because it defines __GNUC__ too.
std::string Compiler() {
#if defined(__clang__)
    return "clang " __clang_version__;
#elif defined(__GNUC__)
    return "g++ " __VERSION__;
#else
    return "unknown";
#endif
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

BenchEnvironment ReadBenchEnvironment() {
    BenchEnvironment environment;
    environment.version = CROWN_VERSION;
    environment.cpu = CpuModel();
    // The library may return 0 here when it cannot tell the count.
    environment.cores = static_cast<int>(std::thread::hardware_concurrency());
    environment.compiler = Compiler();
    environment.buildType = CROWN_BUILD_TYPE;
    environment.date = UtcNow();
    return environment;
}
