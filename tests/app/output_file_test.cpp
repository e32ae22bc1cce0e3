// Files written whole or not at all: what each kind of target becomes, what a failure, an
// abandoned file, a signal or a second writer leaves, with unnamed and named temporaries.
#include "app/headless/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using Temporary = OutputFile::Temporary;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names in a folder, hidden ones too.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

bool Write(OutputFile& file, const std::string& text) {
    return file.Write(text.data(), text.size());
}

// Writes past `bytes` fail with EFBIG while the limit lives, as on a disk that is full.
struct FileSizeLimit {
    rlimit saved{};
    void (*savedAction)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedAction = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedAction);
    }
};

class OutputFileTest : public ::testing::TestWithParam<Temporary> {
  protected:
    void SetUp() override {
        dir = FreshTestFolder(GetParam() == Temporary::Unnamed ? "crown-out-unnamed"
                                                               : "crown-out-named");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    bool Open(OutputFile& file, const fs::path& path, std::string& error) {
        return file.Open(path.string(), error, {}, GetParam());
    }

    fs::path dir;
};

INSTANTIATE_TEST_SUITE_P(Temporaries, OutputFileTest,
                         ::testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const auto& info) {
                             return info.param == Temporary::Unnamed ? "Unnamed" : "Named";
                         });

// A new name and an earlier file: nothing under the name but the earlier file until the commit,
// then the new contents, and nothing else in the folder at any point but what a named temporary
// needs while it is written.
TEST_P(OutputFileTest, TheFileAppearsWholeAtTheCommit) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier file" : "a new name");
        const fs::path path = dir / "out.bin";
        fs::remove(path);
        if (earlier) std::ofstream(path) << "earlier";
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, path, error)) << error;
        ASSERT_TRUE(Write(file, "new "));
        ASSERT_TRUE(file.Write(std::string(200000, 'x').data(), 200000));  // past the buffer
        EXPECT_EQ(fs::exists(path), earlier);
        if (earlier) {
            EXPECT_EQ(Contents(path), "earlier");
        }
        EXPECT_EQ(Names(dir).size(), (earlier ? 1u : 0u) + (GetParam() == Temporary::Named));
        ASSERT_TRUE(file.Commit(error)) << error;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(Contents(path), "new " + std::string(200000, 'x'));
        EXPECT_EQ(Names(dir), std::set<std::string>{"out.bin"});
    }
}

// Abandoned, destroyed uncommitted or failed partway (a file-size limit): the earlier file as it
// was, and nothing else left.
TEST_P(OutputFileTest, AFileNotCommittedLeavesTheEarlierOne) {
    const fs::path path = dir / "out.bin";
    std::ofstream(path) << "earlier";
    {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, path, error)) << error;
        Write(file, "new");
        file.Abandon();
        EXPECT_FALSE(file.IsOpen());
    }
    {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, path, error)) << error;
        Write(file, "new");
    }
    EXPECT_EQ(Names(dir), std::set<std::string>{"out.bin"});
    EXPECT_EQ(Contents(path), "earlier");
    {
        const FileSizeLimit limit(100000);
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, path, error)) << error;
        for (int i = 0; i < 10; ++i) file.Write(std::string(50000, 'x').data(), 50000);
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.Commit(error));
        EXPECT_EQ(error, "cannot write " + path.string() + ": File too large");
    }
    EXPECT_EQ(Names(dir), std::set<std::string>{"out.bin"});
    EXPECT_EQ(Contents(path), "earlier");
}

// A symlink, absolute or relative, to a file or to nothing yet: the file it names is written,
// the link stays a link.
TEST_P(OutputFileTest, ASymlinkIsFollowedAndStays) {
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "file") << "earlier";
    const struct {
        const char* link;
        fs::path to;
        fs::path target;
    } cases[] = {
        {"absolute", dir / "real" / "file", dir / "real" / "file"},
        {"relative", "real/file", dir / "real" / "file"},
        {"to nothing yet", "real/new", dir / "real" / "new"},
        {"two links", "absolute", dir / "real" / "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        fs::create_symlink(c.to, dir / c.link);
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, dir / c.link, error)) << error;
        Write(file, std::string("through ") + c.link);
        ASSERT_TRUE(file.Commit(error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir / c.link));
        EXPECT_EQ(Contents(c.target), std::string("through ") + c.link);
    }
    EXPECT_EQ(Names(dir / "real"), (std::set<std::string>{"file", "new"}));
}

// A device and a FIFO are written where they are, never replaced.
TEST_P(OutputFileTest, ADeviceOrAFifoIsWrittenInPlace) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = Contents(fifo); });
    {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, fifo, error)) << error;
        EXPECT_TRUE(file.InPlace());
        Write(file, "down the pipe");
        EXPECT_TRUE(file.Commit(error)) << error;
    }
    reader.join();
    EXPECT_EQ(received, "down the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));

    fs::create_symlink("/dev/null", dir / "null");
    for (const fs::path& device : {fs::path("/dev/null"), dir / "null"}) {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(Open(file, device, error)) << error;
        EXPECT_TRUE(file.InPlace());
        Write(file, "into nothing");
        EXPECT_TRUE(file.Commit(error)) << error;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(dir / "null"));

    OutputFile full;
    std::string error;
    ASSERT_TRUE(Open(full, "/dev/full", error)) << error;
    Write(full, "no room");
    EXPECT_FALSE(full.Commit(error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(Names(dir), (std::set<std::string>{"fifo", "null"}));
}

TEST_P(OutputFileTest, PathsThatCannotBeWrittenAreRefusedWithTheReason) {
    std::ofstream(dir / "plain") << "x";
    fs::create_symlink("loop", dir / "loop");
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {dir / "missing" / "out", "No such file or directory"},
        {dir / "plain" / "out", "Not a directory"},
        {dir, "Is a directory"},
        {dir / "loop", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        OutputFile file;
        std::string error;
        EXPECT_FALSE(Open(file, c.path, error));
        EXPECT_EQ(error, "cannot write " + c.path.string() + ": " + c.reason);
        EXPECT_FALSE(file.IsOpen());
    }
    OutputFile file;
    std::string error;
    EXPECT_FALSE(file.Open((dir / "missing" / "out").string(), error, "the trace x", GetParam()));
    EXPECT_EQ(error, "cannot write the trace x: No such file or directory");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"plain", "loop"}));
}

// Two writers of one name, in either order of opening: each its own file, the last to commit
// wins, and both commits succeed.
TEST_P(OutputFileTest, OfTwoWritersTheLastToCommitWins) {
    for (const bool newName : {true, false}) {
        const fs::path path = dir / "out.bin";
        fs::remove(path);
        if (!newName) std::ofstream(path) << "earlier";
        OutputFile first, second;
        std::string error;
        ASSERT_TRUE(Open(first, path, error)) << error;
        ASSERT_TRUE(Open(second, path, error)) << error;
        Write(second, "second");
        Write(first, "first");
        EXPECT_TRUE(second.Commit(error)) << error;
        EXPECT_EQ(Contents(path), "second");
        EXPECT_TRUE(first.Commit(error)) << error;
        EXPECT_EQ(Contents(path), "first");
        EXPECT_EQ(Names(dir), std::set<std::string>{"out.bin"});
    }
}

// A file named at the end takes a name only no file has.
TEST_P(OutputFileTest, ANewNameIsNeverWrittenOver) {
    std::ofstream(dir / "taken") << "earlier";
    OutputFile file;
    std::string error;
    ASSERT_TRUE(file.OpenInFolder(dir.string(), error, GetParam())) << error;
    Write(file, "picture");
    bool taken = false;
    EXPECT_FALSE(file.CommitAsNew((dir / "taken").string(), taken, error));
    EXPECT_TRUE(taken);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.CommitAsNew((dir / "free").string(), taken, error)) << error;
    EXPECT_FALSE(taken);
    EXPECT_EQ(Contents(dir / "taken"), "earlier");
    EXPECT_EQ(Contents(dir / "free"), "picture");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"taken", "free"}));
}

// A process ended while it writes: by a signal (SIGKILL, which nothing can catch, only with an
// unnamed temporary) or by exit without its destructors. The earlier file stays and nothing
// else is left; a caught signal still ends the process as that signal.
TEST_P(OutputFileTest, AnEndedProcessLeavesNothingBehind) {
    const fs::path path = dir / "out.bin";
    std::ofstream(path) << "earlier";
    const int unnamedOnly = SIGKILL;
    for (const int ending : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXFSZ, unnamedOnly, 0}) {
        if (ending == unnamedOnly && GetParam() == Temporary::Named) continue;
        SCOPED_TRACE(ending);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            OutputFile file;
            std::string error;
            if (!Open(file, path, error)) _exit(100);
            file.Write(std::string(100000, 'x').data(), 100000);
            if (ending == 0) std::exit(3);
            raise(ending);
            _exit(101);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (ending == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending) << status;
        }
        EXPECT_EQ(Names(dir), std::set<std::string>{"out.bin"});
        EXPECT_EQ(Contents(path), "earlier");
    }
}

}  // namespace
