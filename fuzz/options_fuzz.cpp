// The command-line parser on any argument list: the input, split at NUL bytes, is argv[1..].
// Besides the sanitizers' checks, a command line it accepts must hold only values in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/options.h"
#include "app/pacing/pace.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckTime(const platform::TimeOfDay& time) {
    Check(time.hour <= 23 && time.minute <= 59 && time.second <= 59 && time.hundredths <= 99);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (size_t start = 0; start < input.size();) {
        const size_t end = input.find('\0', start);
        const size_t stop = end == std::string_view::npos ? input.size() : end;
        arguments.push_back(input.substr(start, stop - start));
        start = stop + 1;
    }

    if (const auto time = ParseTimeOfDay(input)) CheckTime(*time);

    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.error.empty()) return 0;
    const Options& o = parsed.options;
    if (o.run.clock) CheckTime(*o.run.clock);
    Check(o.window.scale >= 0 && o.window.scale <= 16);  // 0: the default, fitted to the desktop
    Check(o.bench.runs >= 1 && o.bench.runs <= 100000);
    Check(o.bench.warmup >= 0 && o.bench.warmup <= 1000);
    Check(o.bench.threads >= 0 && o.bench.threads <= MaxThreads);
    // Help and version win over everything else, even a value that would be refused.
    Check(!o.run.pace || *o.run.pace == PaceMax ||
          (*o.run.pace >= SlowestPace && *o.run.pace <= FastestPace));
    if (o.mode == RunMode::Help || o.mode == RunMode::Version) return 0;
    Check(o.bench.threads <= MostUsefulThreads());
    const bool files = !o.headless.framesDir.empty() || !o.headless.keysFile.empty() ||
                       !o.headless.traceFile.empty();
    Check(!files || o.mode == RunMode::Headless);
    Check(!o.bench.json || o.mode == RunMode::Bench);
    Check(!o.window.fullscreen || o.mode == RunMode::Window);
    Check(o.window.shotsDir.empty() || o.mode == RunMode::Window);
    const bool run = o.mode == RunMode::Window || o.mode == RunMode::Headless;
    Check((!o.run.pace && o.run.recordFile.empty() && !o.run.rawScreen) || run);
    // A recording's name ends in .gif.
    const std::string& record = o.run.recordFile;
    Check(record.empty() || (record.size() > 4 && record[record.size() - 4] == '.'));
    return 0;
}
