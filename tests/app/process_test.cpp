// The program as a process: exit codes and output of the command line, and its memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    long peakKilobytes = 0;
};

// Runs the crown binary with the arguments, no display and no standard input.
ProcessResult RunCrown(const std::vector<std::string>& arguments) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        std::freopen("/dev/null", "r", stdin);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv{const_cast<char*>(CROWN_BINARY)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(CROWN_BINARY, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    ProcessResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

TEST(Process, AHeadlessRunStaysUnderTwentyMebibytes) {
    if (Sanitized) GTEST_SKIP() << "sanitizers add their own memory";
    const ProcessResult run = RunCrown({"--headless", "--clock", "12:00:00.00"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(run.peakKilobytes, 20 * 1024);
    RecordProperty("peak_kilobytes", static_cast<int>(run.peakKilobytes));
}

TEST(Process, CommandLineAnswers) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* outputStart;
    } cases[] = {
        {{"--help"}, 0, "usage: crown"},
        {{"--version"}, 0, "crown "},
        {{"--bogus"}, 2, ""},
        {{"--frames"}, 2, ""},
        {{"--bench", "--runs", "1", "--json"},
         0,
         "{\"runs\": 1, \"renderer\": \"fast\", \"threads\": 1, "},
        {{"--bench", "--literal", "--runs", "1", "--json"},
         0,
         "{\"runs\": 1, \"renderer\": \"literal\", \"threads\": 1, "},
    };
    for (const auto& c : cases) {
        const ProcessResult run = RunCrown(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.front();
        EXPECT_EQ(run.out.rfind(c.outputStart, 0), 0u) << run.out;
    }
}

TEST(Process, BenchmarkRunsMatchTheReferenceInEveryThreadCount) {
    for (const char* threads : {"1", "3", "0"}) {
        const ProcessResult run = RunCrown({"--bench", "--runs", "2", "--threads", threads});
        EXPECT_EQ(run.exitCode, 0) << run.out;
        EXPECT_NE(run.out.find("all 25 frames of every run match the reference"), std::string::npos)
            << run.out;
    }
}

}  // namespace
