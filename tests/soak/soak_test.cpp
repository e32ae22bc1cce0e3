// Soak: many headless runs with a frozen clock in one process, each on a fresh machine and
// program, as `crown --headless --clock 12:00:00.00 --frames DIR`. Every picture of every run is
// byte-identical to the first run's, and the first run's are the reference screens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "app/checks/golden.h"
#include "app/headless/headless_host.h"
#include "app/headless/png_file.h"
#include "fast/fast_caster.h"
#include "platform/machine.h"
#include "renderer/driver.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int Runs = 20;  // the sanitizers make each run many times slower
#else
constexpr int Runs = 200;
#endif

std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(Soak, EveryRunIsByteIdenticalInEveryFrame) {
    const fs::path dir = fs::temp_directory_path() / ("crown-soak-" + std::to_string(getpid()));
    HeadlessOptions options;
    options.clock = platform::TimeOfDay{12, 0, 0, 0};
    options.framesDir = dir.string();
    std::string firstOut;
    std::string firstPictures[GoldenScreenCount + 1];
    for (int run = 1; run <= Runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fs::remove_all(dir);
        auto machine = std::make_unique<platform::Machine>();
        auto program = std::make_unique<Program>();
        FastCaster caster;
        std::ostringstream out, err;
        ASSERT_EQ(RunHeadless(*machine, *program, caster, options, out, err), 0) << err.str();
        ASSERT_EQ(err.str(), "");
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
        ASSERT_EQ(files, GoldenScreenCount);
        for (int wait = 1; wait <= GoldenScreenCount; ++wait) {
            char name[32];
            std::snprintf(name, sizeof name, "wait-%02d.png", wait);
            const std::string bytes = Bytes(dir / name);
            if (run == 1) {
                auto screen = std::make_unique<Screen>();
                std::string error;
                ASSERT_TRUE(DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size(), *screen, error))
                    << name << ": " << error;
                ASSERT_EQ(ScreenHash(*screen), GoldenHash(wait)) << name;
                firstPictures[wait] = bytes;
            } else {
                ASSERT_TRUE(bytes == firstPictures[wait]) << name << " differs";
            }
        }
        if (run == 1) firstOut = out.str();
        ASSERT_EQ(out.str(), firstOut);
    }
    fs::remove_all(dir);
    RecordProperty("runs", Runs);
}

}  // namespace
