#include "app/cli/standard_output.h"

#include <cerrno>
#include <cstdio>

// Writing leaves errno as it was, unless it fails: standard error is tied to standard output,
// so a message's own reason may be read after a write here.
bool StandardOutput::Check(bool written, int errnoBefore) {
    if (written) {
        errno = errnoBefore;
        return true;
    }
    int expected = 0;
    firstError_.compare_exchange_strong(expected, errno != 0 ? errno : EIO,
                                        std::memory_order_relaxed);
    return false;
}

int StandardOutput::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const int before = errno;
    errno = 0;
    return Check(std::fputc(c, stdout) != EOF, before) ? c : traits_type::eof();
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize count) {
    const int before = errno;
    errno = 0;
    const size_t size = static_cast<size_t>(count);
    return Check(std::fwrite(text, 1, size, stdout) == size, before) ? count : 0;
}

int StandardOutput::sync() {
    const int before = errno;
    errno = 0;
    return Check(std::fflush(stdout) == 0, before) ? 0 : -1;
}
