// The program as a process: exit codes and output of the command line, and its memory.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/options.h"

namespace {

// What one run of the program left behind. An exit code of -1 means that it didn't exit by itself,
// for example because a signal ended it.
struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
    long peakKilobytes = 0;
};

// Reads until end of file or an error, and gives what came before either. On a pipe the end comes
// only once every write end is closed, so the caller must have closed its own.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Keeps the first `cpus` of the CPUs this process may run on.
bool RunOnFewerCpus(int cpus) {
    cpu_set_t allowed, kept;
    CPU_ZERO(&kept);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    // Takes the lowest-numbered allowed CPUs: from 2, 5 and 7, a `cpus` of 2 keeps 2 and 5. When
    // fewer are allowed than asked for, all of them stay.
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&kept) < cpus; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &kept);
    }
    // Called in the child after the fork, so the tests' own CPUs stay as they were; the setting
    // lasts through the exec.
    return sched_setaffinity(0, sizeof kept, &kept) == 0;
}

// Runs the crown binary with the arguments, no display and no standard input; standard output
// goes to `outputFile` when one is given (such as /dev/full), else it is captured. `cpus`, when
// not 0, is how many of this process's CPUs it may run on.
ProcessResult RunCrown(const std::vector<std::string>& arguments, const char* outputFile = nullptr,
                       int cpus = 0) {
    // The child's peak counts what it shares with this process until the exec: what earlier
    // tests freed goes back to the system first.
    malloc_trim(0);
    int outPipe[2];
    EXPECT_EQ(pipe(outPipe), 0);
    // Errors go to a file and not to a second pipe: the parent reads standard output to its end
    // first, and a child blocked on a full error pipe would never reach that end.
    std::FILE* errFile = std::tmpfile();
    const pid_t child = fork();
    // The child never leaves this branch. It ends in the exec or in _exit, which, unlike exit,
    // doesn't write out buffers copied from the test process. Code 126 means that the set-up
    // failed and 127 that the exec did; the tests expect neither.
    if (child == 0) {
        if (outputFile != nullptr) {
            if (std::freopen(outputFile, "w", stdout) == nullptr) _exit(126);
        } else {
            dup2(outPipe[1], STDOUT_FILENO);
        }
        dup2(fileno(errFile), STDERR_FILENO);
        close(outPipe[0]);
        if (std::freopen("/dev/null", "r", stdin) == nullptr) _exit(126);
        if (cpus > 0 && !RunOnFewerCpus(cpus)) _exit(126);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv{const_cast<char*>(CROWN_BINARY)};
        // The pointers lead into `arguments`, which outlives the exec. execv wants non-const
        // pointers but doesn't change the strings.
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(CROWN_BINARY, argv.data());
        _exit(127);
    }
    // Without this the parent would hold a write end itself, and the read below would never see
    // the end.
    close(outPipe[1]);
    ProcessResult result;
    // Read before waiting: a child that writes more than the pipe holds blocks until someone
    // reads, so waiting first could hang both.
    result.out = ReadAll(outPipe[0]);
    close(outPipe[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this child alone, so one large run doesn't raise the peak of later
    // ones. On Linux ru_maxrss is in kilobytes.
    wait4(child, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    // The child wrote through the same open file and so moved the shared position to the end;
    // reading from there would give nothing.
    std::rewind(errFile);
    result.err = ReadAll(fileno(errFile));
    std::fclose(errFile);
    return result;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

TEST(Process, AHeadlessRunStaysUnderTwentyMebibytes) {
    // Skipped at run time, so the test is still compiled in sanitizer builds.
    if (Sanitized) GTEST_SKIP() << "sanitizers add their own memory";
    const ProcessResult run = RunCrown({"--headless", "--clock", "12:00:00.00"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.peakKilobytes, 20 * 1024);
    RecordProperty("peak_kilobytes", static_cast<int>(run.peakKilobytes));
}

// The whole of standard error for a bad command line: the problem on one line, then the hint. The
// cases compare it in full, so any extra output fails them.
std::string UsageError(const std::string& problem) {
    return "crown: " + problem + "\nTry 'crown --help' for more.\n";
}

TEST(Process, CommandLineAnswersWithItsMessageAndExitCode) {
    // One more than this machine's limit, worked out here because the limit depends on the CPUs:
    // four CPUs allow 16, so this is "17".
    const std::string tooMany = std::to_string(MostUsefulThreads() + 1);
    const std::string belowAFile = std::string(CROWN_BINARY) + "/trace.txt";
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* outputStart;
        std::string err;
    } cases[] = {
        {{"--help"}, 0, "usage: crown", ""},
        {{"-h"}, 0, "usage: crown", ""},
        {{"--version"}, 0, "crown 1.0.0\n", ""},
        {{"-V"}, 0, "crown 1.0.0\n", ""},
        {{"--bogus"}, 2, "", UsageError("unknown option: --bogus")},
        {{"--frames"}, 2, "", UsageError("--frames needs a path")},
        {{"--version=2"}, 2, "", UsageError("--version takes no value")},
        {{"--bench", "--runs=0"},
         2,
         "",
         UsageError("--runs needs a whole number from 1 to 100000")},
        {{"--bench", "--threads", "257"},
         2,
         "",
         UsageError("--threads needs a whole number from 0 to 256")},
        // A path below a regular file fails for everyone, root too.
        {{"--headless", "--trace", belowAFile},
         4,
         "",
         "crown: cannot write the trace " + belowAFile + ": Not a directory\n"},
        {{"--headless", "--frames=/proc/x"},
         4,
         "",
         "crown: cannot create the folder /proc/x: No such file or directory\n"},
        {{"--headless", "--record", "out.png"},
         2,
         "",
         UsageError("--record writes a GIF: its file name must end in .gif")},
        {{"--headless", "--clock=12:00:00.00", "--trace=-"}, 0, "mesh\nv 1 0x1.bdeb4p+5 ", ""},
        {{"--bench", "--runs", "1", "--json"}, 0, "{\"crown_version\": \"1.0.0\", ", ""},
        {{"--bench", "--scaling", "--runs", "1", "--json"},
         0,
         "{\"crown_version\": \"1.0.0\", \"renderer\": \"fast\", \"vector_path\": ",
         ""},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunCrown(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.back();
        // rfind from position 0 can only match at the start, so this is a "begins with" test. An
        // empty outputStart matches whatever was written.
        EXPECT_EQ(run.out.rfind(c.outputStart, 0), 0u) << run.out;
        EXPECT_EQ(run.err, c.err) << c.arguments.back();
    }
    // Where the limit has already reached MaxThreads, one more is outside the accepted range and
    // gets the range message, as 257 does above, not this one.
    if (MostUsefulThreads() < MaxThreads) {
        const ProcessResult run = RunCrown({"--bench", "--threads", tooMany});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(
            run.err,
            UsageError("--threads " + tooMany + " is more than can help on this machine: at most " +
                       std::to_string(MostUsefulThreads()) + " (4 per core, 256 in all)"));
    }
}

// The limit counts the CPUs the process may run on, not the machine's: on two of them, nine
// threads are refused and eight taken.
TEST(Process, TheThreadLimitCountsTheCpusTheProcessMayUse) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    // With three CPUs or more, a limit that ignored the restriction would be at least 12 and would
    // let nine threads through. With only two the restriction changes nothing, and the test would
    // prove nothing.
    if (CPU_COUNT(&allowed) < 3) GTEST_SKIP() << "fewer than three CPUs to keep two of";
    const ProcessResult refused =
        RunCrown({"--bench", "--runs", "1", "--threads", "9"}, nullptr, 2);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, UsageError("--threads 9 is more than can help on this machine: at most "
                                      "8 (4 per core, 256 in all)"));
    const ProcessResult taken = RunCrown({"--bench", "--runs", "1", "--threads", "8"}, nullptr, 2);
    EXPECT_EQ(taken.exitCode, 0) << taken.err;
}

TEST(Process, HelpTellsTheKeysTheKeyScriptsAndTheExitCodes) {
    // Only telling parts are looked for, so the rest of the help can be reworded freely.
    const ProcessResult run = RunCrown({"--help"});
    for (const char* part :
         {"Keys: Enter answers each wait", "--pace max", "--raw-screen", "moment: wait N | frame F",
          "action: press Esc|Enter", "Exit codes: 0 normal end", "crown(1)"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

// One line with the reason, the trace's own when it was the trace that could not be written.
TEST(Process, AFullStandardOutputIsAnError) {
    // /dev/full takes an open like any file, then fails each write with "no space left", so the
    // failure can be had without filling a disk.
    const std::string full = "crown: cannot write standard output: No space left on device\n";
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--bench", "--runs", "1", "--json"}, full},
        {{"--headless", "--clock", "12:00:00.00"}, full},
        {{"--help"}, full},
        {{"--headless", "--clock", "12:00:00.00", "--trace", "-"},
         "crown: cannot write the trace to standard output: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunCrown(c.arguments, "/dev/full");
        // The same code as for a trace or a frames folder that can't be written.
        EXPECT_EQ(run.exitCode, 4) << c.arguments.back();
        EXPECT_EQ(run.err, c.err) << c.arguments.back();
    }
}

TEST(Process, TheTraceToStandardOutputComesBeforeTheStatistics) {
    const ProcessResult run = RunCrown({"--headless", "--clock", "12:00:00.00", "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0);
    const std::string statistics = "19679110400  pixel /(sn\u2219yuzey)\n158702500  pixel /sn)\n";
    // Stops here when the output is too short: the subtraction below would wrap round and substr
    // would throw.
    ASSERT_GT(run.out.size(), statistics.size());
    EXPECT_EQ(run.out.substr(run.out.size() - statistics.size()), statistics);
    // Also fails when the trace line is missing, because find then returns npos, the largest value
    // there is.
    EXPECT_LT(run.out.find("p 124 "), run.out.size() - statistics.size());
}

// A recording looks like the window, 4:3 with square pixels, unless the raw screen is asked for.
TEST(Process, ARecordingIsFourByThreeOrTheRawScreen) {
    // The process number keeps test processes that run side by side from writing to the same file.
    const std::string file =
        ::testing::TempDir() + "crown-process-" + std::to_string(getpid()) + ".gif";
    // The 320 by 200 screen is made 5 times as wide and 6 times as high: 1600 by 1200, which is
    // 4:3.
    const struct {
        bool raw;
        int width, height;
    } cases[] = {{false, 1600, 1200}, {true, 320, 200}};
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--headless", "--clock", "12:00:00.00", "--record",
                                              file};
        if (c.raw) arguments.push_back("--raw-screen");
        const ProcessResult run = RunCrown(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::FILE* gif = std::fopen(file.c_str(), "rb");
        ASSERT_NE(gif, nullptr);
        unsigned char header[10] = {};
        EXPECT_EQ(std::fread(header, 1, sizeof header, gif), sizeof header);
        std::fclose(gif);
        // Removed before the checks, so the next case can't read this recording as its own.
        std::remove(file.c_str());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 6), "GIF89a");
        // A GIF header holds its sizes low byte first, right after the six letters: 1600 is stored
        // as 40 06, and 0x40 | 0x06 << 8 is 64 + 1536.
        EXPECT_EQ(header[6] | header[7] << 8, c.width);
        EXPECT_EQ(header[8] | header[9] << 8, c.height);
    }
}

TEST(Process, BenchmarkRunsMatchTheReferenceInEveryThreadCount) {
    // Three threads are accepted even with a single CPU, where the limit is four.
    for (const char* threads : {"1", "3", "0"}) {
        const ProcessResult run = RunCrown({"--bench", "--runs", "2", "--threads", threads});
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("all 25 frames of every run match the reference"), std::string::npos)
            << run.out;
    }
}

}  // namespace
