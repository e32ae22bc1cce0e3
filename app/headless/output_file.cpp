#include "app/headless/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Bytes gathered before they go to the file: a screen's picture in one write.
constexpr size_t BufferBytes = 64 * 1024;
// Symlinks followed before the path counts as a loop, as the kernel's own limit.
constexpr int MostLinks = 40;
constexpr int MostNameAttempts = 1000;

// --- Named temporaries, removed at exit and on signals --------------------------------------

// The named temporaries that exist now. A signal handler reads the table, so it is fixed memory
// and each slot's path is complete before the slot is marked in use.
constexpr int TemporarySlots = 16;
struct TemporarySlot {
    std::atomic<bool> used{false};
    char path[PATH_MAX];
};
TemporarySlot temporaries[TemporarySlots];
std::mutex slotsTaken;
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flags");

void RemoveTemporaries() {
    for (TemporarySlot& slot : temporaries) {
        if (slot.used.load(std::memory_order_acquire)) unlink(slot.path);
    }
}

// Signals whose default action ends the process.
constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                 SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                 SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS};

void OnEndingSignal(int signal) {
    const int saved = errno;
    RemoveTemporaries();
    // Then the end the signal would have had, as seen by whoever waits for the process.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
    errno = saved;
}

// Once, at the first named temporary: signals that would end the process remove the
// temporaries first. A signal someone else handles or ignores is left to them.
void WatchEndingSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit(RemoveTemporaries);
        for (const int signal : EndingSignals) {
            struct sigaction current {};
            if (sigaction(signal, nullptr, &current) != 0) continue;
            if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = OnEndingSignal;
            sigfillset(&action.sa_mask);
            sigaction(signal, &action, nullptr);
        }
    });
}

// The slot that now holds `path`, -1 when every slot is in use (the file is then removed only
// by the program itself).
int HoldTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    WatchEndingSignals();
    std::lock_guard<std::mutex> lock(slotsTaken);
    for (int i = 0; i < TemporarySlots; ++i) {
        TemporarySlot& slot = temporaries[i];
        if (slot.used.load(std::memory_order_relaxed)) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void LetGoOfTemporary(int& slot) {
    if (slot < 0) return;
    std::lock_guard<std::mutex> lock(slotsTaken);
    temporaries[slot].used.store(false, std::memory_order_release);
    slot = -1;
}

// --- Paths ------------------------------------------------------------------------------------

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the path names with every symlink followed, a relative link from its own folder. False
// with errno when a link cannot be read or they loop.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int links = 0; links <= MostLinks; ++links) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), link, sizeof link);
        if (length < 0) return false;
        if (static_cast<size_t>(length) == sizeof link) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string named(link, static_cast<size_t>(length));
        target = named.front() == '/' ? named : FolderOf(target) + "/" + named;
    }
    errno = ELOOP;
    return false;
}

// A name beside `target` that no file has, for a temporary there.
std::string TemporaryName(const std::string& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%d.part", static_cast<long>(getpid()),
                  counter.fetch_add(1, std::memory_order_relaxed), attempt);
    return FolderOf(target) + "/." + BaseNameOf(target) + suffix;
}

// Creates a new file under a temporary name beside `target`; -1 with errno when none can be.
int CreateNamed(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < MostNameAttempts; ++attempt) {
        name = TemporaryName(target, attempt);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool Unsupported(int error) {
    // EISDIR: a kernel older than unnamed files takes the flag for O_DIRECTORY.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

std::string ProcPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Gives the unnamed file `fd` the name `path`; false with errno (EEXIST when the name is taken).
bool LinkUnnamed(int fd, const std::string& path) {
    if (linkat(AT_FDCWD, ProcPath(fd).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    const int error = errno;
    if (error == ENOENT && access("/proc/self/fd", F_OK) != 0) {
        // No /proc: the same by the descriptor itself, which needs the right to.
        return linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
    }
    errno = error;
    return false;
}

}  // namespace

struct OutputFile::State {
    enum class Kind { Unnamed, Named, InPlace };
    Kind kind = Kind::Unnamed;
    std::string target;     // the file that is written or replaced
    std::string name;       // in messages
    std::string temporary;  // a named temporary's path
    int slot = -1;          // its slot in the signals' table
    int fd = -1;
    int writeError = 0;  // the first failure to write
    std::vector<char> buffer;

    bool Flush();
    bool Close();
    void Fail(std::string& error, int reason) const {
        error = "cannot write " + name + ": " + std::strerror(reason);
    }
    bool Start(const std::string& folder, Temporary temporary);
    bool Finish();
    bool Replace();
    void Forget();
};

bool OutputFile::State::Flush() {
    size_t at = 0;
    while (writeError == 0 && at < buffer.size()) {
        const ssize_t written = write(fd, buffer.data() + at, buffer.size() - at);
        if (written > 0) {
            at += static_cast<size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            writeError = written == 0 ? EIO : errno;
        }
    }
    buffer.clear();
    return writeError == 0;
}

bool OutputFile::State::Close() {
    const bool closed = close(fd) == 0 || errno == EINTR;
    if (!closed && writeError == 0) writeError = errno;
    fd = -1;
    return closed;
}

// Creates the file the contents go to until the end: unnamed in `folder`, else named beside
// the target.
bool OutputFile::State::Start(const std::string& folder, Temporary temporary) {
    if (temporary == Temporary::Unnamed) {
        fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            kind = Kind::Unnamed;
            return true;
        }
        if (!Unsupported(errno)) return false;
    }
    kind = Kind::Named;
    fd = CreateNamed(target, this->temporary);
    if (fd < 0) return false;
    slot = HoldTemporary(this->temporary);
    return true;
}

// The contents all in the file, and the file closed unless it is still to be linked (a file
// system that reports write errors late does so at the close).
bool OutputFile::State::Finish() {
    Flush();
    if (kind != Kind::Unnamed && fd >= 0) Close();
    return writeError == 0;
}

// The finished file in the target's place. A name cannot be linked over a file, so an unnamed
// file takes a temporary name first, and the rename replaces the earlier file in one step.
bool OutputFile::State::Replace() {
    if (kind == Kind::Unnamed) {
        if (LinkUnnamed(fd, target)) return true;
        if (errno != EEXIST) return false;
        for (int attempt = 0; attempt < MostNameAttempts; ++attempt) {
            temporary = TemporaryName(target, attempt);
            slot = HoldTemporary(temporary);
            if (LinkUnnamed(fd, temporary)) break;
            const int error = errno;
            LetGoOfTemporary(slot);
            temporary.clear();
            if (error != EEXIST) {
                errno = error;
                return false;
            }
        }
        if (temporary.empty()) {
            errno = EEXIST;
            return false;
        }
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) return false;
    LetGoOfTemporary(slot);
    temporary.clear();
    return true;
}

// Lets go of everything but the target, whatever state the file is in.
void OutputFile::State::Forget() {
    if (fd >= 0) close(fd);
    fd = -1;
    if (!temporary.empty()) unlink(temporary.c_str());
    LetGoOfTemporary(slot);
    temporary.clear();
    buffer.clear();
}

OutputFile::OutputFile() = default;

OutputFile::~OutputFile() {
    Abandon();
}

bool OutputFile::IsOpen() const {
    return state_ != nullptr;
}

bool OutputFile::InPlace() const {
    return state_ != nullptr && state_->kind == State::Kind::InPlace;
}

bool OutputFile::Failed() const {
    return state_ == nullptr || state_->writeError != 0;
}

int OutputFile::WriteError() const {
    return state_ == nullptr ? 0 : state_->writeError;
}

bool OutputFile::Open(const std::string& path, std::string& error, const std::string& name,
                      Temporary temporary) {
    Abandon();
    auto state = std::make_unique<State>();
    State& s = *state;
    s.name = name.empty() ? path : name;
    if (!FollowLinks(path, s.target)) {
        s.Fail(error, errno);
        return false;
    }
    struct stat status {};
    if (lstat(s.target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) {
            s.Fail(error, EISDIR);
            return false;
        }
        // Written where it is: no temporary, and it is never replaced.
        s.kind = State::Kind::InPlace;
        s.fd = open(s.target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (s.fd < 0) {
            s.Fail(error, errno);
            return false;
        }
    } else if (!s.Start(FolderOf(s.target), temporary)) {
        s.Fail(error, errno);
        return false;
    }
    s.buffer.reserve(BufferBytes);
    state_ = std::move(state);
    return true;
}

bool OutputFile::OpenInFolder(const std::string& folder, std::string& error, Temporary temporary) {
    Abandon();
    auto state = std::make_unique<State>();
    State& s = *state;
    s.name = "in the folder " + folder;
    s.target = folder + "/picture";
    if (!s.Start(folder, temporary)) {
        s.Fail(error, errno);
        return false;
    }
    s.buffer.reserve(BufferBytes);
    state_ = std::move(state);
    return true;
}

bool OutputFile::Write(const void* data, size_t size) {
    if (state_ == nullptr) return false;
    State& s = *state_;
    if (s.writeError != 0) return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const size_t room = BufferBytes - s.buffer.size();
        const size_t part = size < room ? size : room;
        s.buffer.insert(s.buffer.end(), bytes, bytes + part);
        bytes += part;
        size -= part;
        if (s.buffer.size() == BufferBytes && !s.Flush()) return false;
    }
    return true;
}

bool OutputFile::Commit(std::string& error) {
    if (state_ == nullptr) {
        error = "cannot write: no file is open";
        return false;
    }
    State& s = *state_;
    const bool finished = s.Finish();
    if (s.kind == State::Kind::InPlace) {
        if (!finished) s.Fail(error, s.writeError);
        state_.reset();
        return finished;
    }
    if (!finished || !s.Replace()) {
        const int reason = finished ? errno : s.writeError;
        s.Fail(error, reason);
        Abandon();
        return false;
    }
    s.Forget();
    state_.reset();
    return true;
}

bool OutputFile::CommitAsNew(const std::string& path, bool& taken, std::string& error) {
    taken = false;
    if (state_ == nullptr) {
        error = "cannot write " + path + ": no file is open";
        return false;
    }
    State& s = *state_;
    s.name = path;
    if (!s.Finish()) {
        s.Fail(error, s.writeError);
        Abandon();
        return false;
    }
    const bool linked = s.kind == State::Kind::Unnamed
                            ? LinkUnnamed(s.fd, path)
                            : link(s.temporary.c_str(), path.c_str()) == 0;
    if (!linked) {
        if (errno == EEXIST) {
            taken = true;
            return false;
        }
        s.Fail(error, errno);
        Abandon();
        return false;
    }
    s.Forget();
    state_.reset();
    return true;
}

void OutputFile::Abandon() {
    if (state_ == nullptr) return;
    state_->Forget();
    state_.reset();
}

bool WrittenInPlace(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}
