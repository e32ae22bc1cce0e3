#include "app/cli/options.h"

#include <gtest/gtest.h>

namespace {

ParsedOptions Parse(std::vector<std::string_view> arguments) {
    return ParseOptions(arguments);
}

TEST(Options, NoArgumentsIsTheWindowRun) {
    const ParsedOptions parsed = Parse({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.mode, RunMode::Window);
    EXPECT_FALSE(parsed.options.clock.has_value());
}

TEST(Options, HeadlessWithEverything) {
    const ParsedOptions parsed = Parse({"--headless", "--frames", "out", "--keys", "k.txt",
                                        "--trace", "t.txt", "--clock", "13:45:30.25"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.mode, RunMode::Headless);
    EXPECT_EQ(o.framesDir, "out");
    EXPECT_EQ(o.keysFile, "k.txt");
    EXPECT_EQ(o.traceFile, "t.txt");
    ASSERT_TRUE(o.clock.has_value());
    EXPECT_EQ(o.clock->hour, 13);
    EXPECT_EQ(o.clock->minute, 45);
    EXPECT_EQ(o.clock->second, 30);
    EXPECT_EQ(o.clock->hundredths, 25);
}

TEST(Options, BenchSettings) {
    const ParsedOptions parsed = Parse({"--bench", "--runs", "3", "--threads", "0", "--json"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.mode, RunMode::Bench);
    EXPECT_EQ(parsed.options.runs, 3);
    EXPECT_EQ(parsed.options.threads, 0);
    EXPECT_TRUE(parsed.options.json);
}

TEST(Options, WrongCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string_view>> wrong = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "dir"},  // needs --headless
        {"--headless", "--frames", ""},
        {"--clock", "25:00:00.00"},
        {"--clock", "12:00:00"},
        {"--clock", "1:00:00.000"},
        {"--scale", "0"},
        {"--scale", "x"},
        {"--headless", "--scale", "2"},
        {"--bench", "--runs", "0"},
        {"--bench", "--runs", "99999999999999999999"},
        {"--threads", "2"},  // needs --bench
        {"--bench", "--verify"},
        {"-"},
    };
    for (const auto& arguments : wrong) {
        const ParsedOptions parsed = ParseOptions(arguments);
        EXPECT_FALSE(parsed.error.empty()) << arguments.front();
    }
}

TEST(Options, HelpAndVersionWinOverOtherOptions) {
    EXPECT_EQ(Parse({"--headless", "--help"}).options.mode, RunMode::Help);
    EXPECT_EQ(Parse({"--version"}).options.mode, RunMode::Version);
}

}  // namespace
