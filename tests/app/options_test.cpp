/*
 * Hands argument lists to ParseOptions and checks the two things it returns: the filled options
 * and an error text, empty when the command line is accepted. The mode decides which other options
 * may stand beside it, so some refusals are about combinations and others about a single value.
 * One test goes past the parser to ChoosePace, which turns the pace asked for into the time of one
 * cycle or into no pacing.
 */
#include "app/cli/options.h"

#include <gtest/gtest.h>

#include "app/pacing/pace.h"

namespace {

// Takes the vector by value so that a test can write its arguments as a braced list. That list is
// gone once the call is over, but the text behind its views is a literal or a string the test
// still holds.
ParsedOptions Parse(std::vector<std::string_view> arguments) {
    return ParseOptions(arguments);
}

// clock is optional, so a run without --clock can be told from one that asks for midnight,
// 00:00:00.00.
TEST(Options, NoArgumentsIsTheWindowRun) {
    const ParsedOptions parsed = Parse({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.mode, RunMode::Window);
    EXPECT_FALSE(parsed.options.run.clock.has_value());
}

TEST(Options, HeadlessWithEverything) {
    const ParsedOptions parsed = Parse({"--headless", "--frames", "out", "--keys", "k.txt",
                                        "--trace", "t.txt", "--clock", "13:45:30.25"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.mode, RunMode::Headless);
    EXPECT_EQ(o.headless.framesDir, "out");
    EXPECT_EQ(o.headless.keysFile, "k.txt");
    EXPECT_EQ(o.headless.traceFile, "t.txt");
    // Reading through an empty optional would be undefined, so its presence is asserted first.
    ASSERT_TRUE(o.run.clock.has_value());
    EXPECT_EQ(o.run.clock->hour, 13);
    EXPECT_EQ(o.run.clock->minute, 45);
    EXPECT_EQ(o.run.clock->second, 30);
    EXPECT_EQ(o.run.clock->hundredths, 25);
}

TEST(Options, BenchSettings) {
    const ParsedOptions parsed = Parse({"--bench", "--runs", "3", "--threads", "0", "--json"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.mode, RunMode::Bench);
    EXPECT_EQ(parsed.options.bench.runs, 3);
    EXPECT_EQ(parsed.options.bench.threads, 0);
    EXPECT_TRUE(parsed.options.bench.json);
}

// These options depend on each other in a chain: --plot needs --scaling, which needs --bench. The
// line also mixes both ways of giving a value, --runs 4 and --plot=c.svg.
TEST(Options, ScalingWithItsChart) {
    const ParsedOptions parsed = Parse({"--bench", "--scaling", "--runs", "4", "--plot=c.svg"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.bench.scaling);
    EXPECT_EQ(parsed.options.bench.runs, 4);
    EXPECT_EQ(parsed.options.bench.plotFile, "c.svg");
}

// Only one reason is reported, so a row that is wrong in two ways also fixes which check comes
// first. The row with --runs and =3 lacks --bench too, yet gets the number message: the value is
// checked before the combination. Its = begins a separate argument and so belongs to the value.
TEST(Options, WrongCommandLinesAreRefusedWithTheirReason) {
    const struct {
        std::vector<std::string_view> arguments;
        const char* reason;
    } wrong[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"-"}, "unknown option: -"},
        {{"--frames"}, "--frames needs a path"},
        {{"--headless", "--frames", ""}, "--frames needs a path"},
        {{"--frames", "dir"}, "--frames, --keys and --trace need --headless"},
        {{"--clock", "25:00:00.00"}, "--clock needs a time of day as HH:MM:SS.hh"},
        {{"--clock", "12:00:00"}, "--clock needs a time of day as HH:MM:SS.hh"},
        {{"--clock", "1:00:00.000"}, "--clock needs a time of day as HH:MM:SS.hh"},
        {{"--scale", "0"}, "--scale needs a whole number from 1 to 16"},
        {{"--scale", "x"}, "--scale needs a whole number from 1 to 16"},
        {{"--headless", "--scale", "2"},
         "--scale, --fullscreen and --shots are for the window run"},
        {{"--bench", "--runs", "0"}, "--runs needs a whole number from 1 to 100000"},
        {{"--bench", "--runs", "99999999999999999999"},
         "--runs needs a whole number from 1 to 100000"},
        {{"--threads", "2"}, "--runs, --warmup, --threads and --json need --bench"},
        {{"--warmup=2"}, "--runs, --warmup, --threads and --json need --bench"},
        {{"--bench", "--warmup", "-1"}, "--warmup needs a whole number from 0 to 1000"},
        {{"--bench", "--threads", "257"}, "--threads needs a whole number from 0 to 256"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help="}, "--help takes no value"},
        {{"--frames="}, "--frames needs a path"},
        {{"--scale=0"}, "--scale needs a whole number from 1 to 16"},
        {{"-runs=3"}, "unknown option: -runs=3"},
        {{"--runs", "=3"}, "--runs needs a whole number from 1 to 100000"},
        {{"--bench", "--verify"}, "--headless, --verify and --bench cannot be combined"},
        {{"--bench", "--literal", "--threads", "2"},
         "--threads is for the fast renderer, not --literal"},
        {{"--scaling"}, "--scaling and --plot need --bench"},
        {{"--headless", "--scaling"}, "--scaling and --plot need --bench"},
        {{"--bench", "--plot", "c.svg"}, "--plot needs --scaling"},
        {{"--bench", "--scaling", "--plot"}, "--plot needs a path"},
        {{"--bench", "--scaling", "--threads", "1"},
         "--scaling chooses the threads itself, for the fast renderer"},
        {{"--bench", "--scaling", "--literal"},
         "--scaling chooses the threads itself, for the fast renderer"},
    };
    // front() needs at least one argument in every row; the empty command line is accepted and has
    // its own test.
    for (const auto& c : wrong) {
        EXPECT_EQ(ParseOptions(c.arguments).error, c.reason) << c.arguments.front();
    }
}

// The joined form must give what the separate one gives. A value may start with a dash, as
// --trace=- shows, and --scale=2 is accepted without a mode because the window run is the default.
TEST(Options, EveryValueMayFollowAnEqualsSign) {
    const ParsedOptions headless =
        Parse({"--headless", "--frames=out", "--keys=k=1.txt", "--trace=-", "--clock=13:45:30.25"});
    ASSERT_EQ(headless.error, "");
    EXPECT_EQ(headless.options.headless.framesDir, "out");
    EXPECT_EQ(headless.options.headless.keysFile, "k=1.txt");  // only the first = divides
    EXPECT_EQ(headless.options.headless.traceFile, "-");
    ASSERT_TRUE(headless.options.run.clock.has_value());
    EXPECT_EQ(headless.options.run.clock->hundredths, 25);
    const ParsedOptions bench = Parse({"--bench", "--runs=3", "--warmup=0", "--threads=2"});
    ASSERT_EQ(bench.error, "");
    EXPECT_EQ(bench.options.bench.runs, 3);
    EXPECT_EQ(bench.options.bench.warmup, 0);
    EXPECT_EQ(bench.options.bench.threads, 2);
    EXPECT_EQ(Parse({"--scale=2"}).options.window.scale, 2);
    EXPECT_EQ(Parse({"-V"}).options.mode, RunMode::Version);
}

// Tries the limit from both sides: the largest useful count is accepted and one more is refused.
// With 8 cores, by the 4 per core in the message, 32 passes and 33 fails.
TEST(Options, ThreadsBeyondWhatCanHelpAreRefused) {
    const int most = MostUsefulThreads();
    EXPECT_LE(most, MaxThreads);
    const std::string enough = std::to_string(most);
    EXPECT_EQ(Parse({"--bench", "--threads", enough}).error, "");
    // Where the machine's limit is already MaxThreads, one more would leave the option's fixed
    // range and get the range message, as 257 does above, so this message cannot be checked there.
    if (most < MaxThreads) {
        const std::string tooMany = std::to_string(most + 1);
        EXPECT_EQ(Parse({"--bench", "--threads", tooMany}).error,
                  "--threads " + tooMany + " is more than can help on this machine: at most " +
                      std::to_string(most) + " (4 per core, 256 in all)");
    }
}

// literal is a flag beside the mode, not a mode of its own, so it goes with each kind of run
// listed here. With --bench it allows --runs but not --threads, as the refusals above show.
TEST(Options, LiteralInEveryMode) {
    const std::vector<std::vector<std::string_view>> lines = {
        {"--literal"},
        {"--headless", "--literal"},
        {"--verify", "--literal"},
        {"--bench", "--literal", "--runs", "2"}};
    for (const auto& arguments : lines) {
        const ParsedOptions parsed = Parse(arguments);
        ASSERT_EQ(parsed.error, "") << arguments.front();
        EXPECT_TRUE(parsed.options.literal) << arguments.front();
    }
    EXPECT_FALSE(Parse({"--verify"}).options.literal);
}

// pace is an optional number in which max has its own value, PaceMax, so no request, max and a
// figure stay three distinct cases. The ending of a recording's name may be in capitals, as
// run.GIF is accepted.
TEST(Options, PaceRecordAndShots) {
    const ParsedOptions window =
        Parse({"--pace", "5000", "--shots", "pictures", "--record", "run.gif"});
    ASSERT_EQ(window.error, "");
    EXPECT_EQ(window.options.mode, RunMode::Window);
    EXPECT_EQ(window.options.run.pace, 5000);
    EXPECT_EQ(window.options.window.shotsDir, "pictures");
    EXPECT_EQ(window.options.run.recordFile, "run.gif");
    EXPECT_FALSE(window.options.run.rawScreen);
    const ParsedOptions headless = Parse({"--headless", "--record", "run.GIF", "--raw-screen"});
    ASSERT_EQ(headless.error, "");
    EXPECT_FALSE(headless.options.run.pace.has_value());  // the host picks the watched pace
    EXPECT_TRUE(headless.options.run.rawScreen);
    EXPECT_EQ(Parse({"--headless", "--pace", "19"}).options.run.pace, 19);
    EXPECT_EQ(Parse({"--pace", "800000"}).options.run.pace, 800'000);
    EXPECT_EQ(Parse({"--pace=max"}).options.run.pace, PaceMax);
    EXPECT_EQ(Parse({"--headless", "--pace", "max"}).options.run.pace, PaceMax);
    EXPECT_FALSE(Parse({}).options.run.pace.has_value());
}

// Each run's pace when none is asked for: only what someone watches is slowed down.
TEST(Options, ARunIsPacedByDefaultOnlyWhenSomeoneWatchesIt) {
    // An empty result from ChoosePace means the run is not slowed. Without a figure the answer
    // follows watched; max is unpaced and a number is paced whichever way watched is.
    const struct {
        std::optional<int> figure;
        bool watched;
        bool paced;
    } cases[] = {
        {std::nullopt, true, true},    // the window, a headless recording
        {std::nullopt, false, false},  // headless, verify, bench, key scripts
        {PaceMax, true, false},       {PaceMax, false, false},
        {5000, true, true},           {5000, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChoosePace(c.figure, c.watched).has_value(), c.paced)
            << c.figure.value_or(-1) << (c.watched ? " watched" : "");
    }
    // The watched pace renders in a minute, as --pace 26450 does (1587025 / 60 = 26450.4).
    EXPECT_NEAR(ChoosePace(std::nullopt, true)->nanosecondsPerCycle,
                PaceOfFigure(26450).nanosecondsPerCycle,
                PaceOfFigure(26450).nanosecondsPerCycle * 1e-4);
    // A figure that was asked for is used as it is, so both sides must match exactly. The check
    // above allows one part in 10000 because 26450 is rounded from 26450.4, a difference of about
    // 1.6 parts in 100000.
    EXPECT_EQ(ChoosePace(5000, false)->nanosecondsPerCycle, PaceOfFigure(5000).nanosecondsPerCycle);
}

// The paces taken are those the second figure shows truly: either side of each end.
TEST(Options, APaceIsTakenOnlyWhereTheFigureCanShowIt) {
    // The lower end follows from the length of the run, 1587025 pixels: at 19 per second it takes
    // about 83528 s, under the 86400 s of a day, but at 18 about 88168 s.
    const std::string refusal =
        "--pace needs max or a whole number of pixels per second from 19 to 800000, where the run "
        "lasts less than a day and its clock times it";
    const struct {
        std::string_view pace;
        int taken;  // 0: refused
    } cases[] = {{"18", 0}, {"19", 19}, {"800000", 800'000}, {"800001", 0}, {"100000000", 0}};
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse({"--headless", "--pace", c.pace});
        EXPECT_EQ(parsed.error, c.taken != 0 ? "" : refusal) << c.pace;
        // A refused pace must also leave the option unset: value_or then gives 0, which the
        // refused rows hold and which no accepted pace can be.
        EXPECT_EQ(parsed.options.run.pace.value_or(0), c.taken) << c.pace;
    }
}

// max must be in small letters and stand alone, so Max and max1 fail. A recording needs a name
// before its ending, which rules out dir/.gif, and an empty value gets the path message, not the
// one about the ending. The rows with --bench and --verify use values that are valid in
// themselves, so it is the mode that gets them refused.
TEST(Options, WrongPacesAndRecordingsAreRefusedWithTheirReason) {
    const char* const pace =
        "--pace needs max or a whole number of pixels per second from 19 to 800000, where the run "
        "lasts less than a day and its clock times it";
    const char* const runOnly =
        "--pace, --record and --raw-screen are for the window and headless runs";
    const char* const gif = "--record writes a GIF: its file name must end in .gif";
    const struct {
        std::vector<std::string_view> arguments;
        const char* reason;
    } wrong[] = {
        {{"--pace", "0"}, pace},
        {{"--pace", "-5"}, pace},
        {{"--pace", "fast"}, pace},
        {{"--pace", "12.5"}, pace},
        {{"--pace", "800001"}, pace},
        {{"--pace", "99999999999999999999"}, pace},
        {{"--pace"}, pace},
        {{"--pace", "Max"}, pace},
        {{"--pace", "max1"}, pace},
        {{"--bench", "--pace", "5000"}, runOnly},
        {{"--verify", "--pace", "5000"}, runOnly},
        {{"--verify", "--pace", "max"}, runOnly},
        {{"--verify", "--record", "a.gif"}, runOnly},
        {{"--bench", "--raw-screen"}, runOnly},
        {{"--record", "out.png"}, gif},
        {{"--headless", "--record", "run.gif.part"}, gif},
        {{"--record", "gif"}, gif},
        {{"--record", "dir.gif/"}, gif},
        {{"--record", "dir/.gif"}, gif},
        {{"--record"}, "--record needs a path"},
        {{"--record", ""}, "--record needs a path"},
        {{"--shots"}, "--shots needs a path"},
        {{"--headless", "--shots", "dir"},
         "--scale, --fullscreen and --shots are for the window run"},
    };
    // Many rows share their first argument, so the last one tells a failed row apart better.
    for (const auto& c : wrong) {
        EXPECT_EQ(ParseOptions(c.arguments).error, c.reason) << c.arguments.back();
    }
}

// --help takes over the mode even after --headless, where a second run mode such as --bench would
// be refused as a combination. --version is tried on its own, and just the mode is checked for
// both.
TEST(Options, HelpAndVersionWinOverOtherOptions) {
    EXPECT_EQ(Parse({"--headless", "--help"}).options.mode, RunMode::Help);
    EXPECT_EQ(Parse({"--version"}).options.mode, RunMode::Version);
}

}  // namespace
