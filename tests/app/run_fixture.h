#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless/headless_host.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "platform/screen_geometry.h"
#include "renderer/driver.h"

// A headless run's machine, program and caster, with what it wrote and how it ended.
struct RunResult {
    std::unique_ptr<platform::Machine> machine = std::make_unique<platform::Machine>();
    std::unique_ptr<Program> program = std::make_unique<Program>();
    FastCaster caster;
    std::ostringstream out, err;
    int code = -1;

    uint8_t Pixel(int x, int y) const {
        return machine->frameBuffer.Get(static_cast<uint16_t>(y * platform::ScreenWidth + x));
    }
};

// The running test's own folder under the temporary folder, named by `prefix`, the process and
// the test, and not there yet: tests in parallel processes never share one.
inline std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

// Runs the program headless into `run`: with `script`, when there is one, as the key script,
// written into `dir` first.
inline void RunHeadlessInto(RunResult& run, const std::filesystem::path& dir,
                            const std::string& script, const RunOptions& shown,
                            HeadlessOptions options) {
    if (!script.empty()) {
        options.keysFile = (dir / "keys.txt").string();
        std::ofstream(options.keysFile) << script;
    }
    run.code =
        RunHeadless(*run.machine, *run.program, run.caster, shown, options, run.out, run.err);
}
