#include "fast/wait_word.h"

#if defined(CROWN_PRIVATE_FUTEX)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wait_word {

void Sleep(const void* word, uint32_t seen) noexcept {
    // Returns at once where the word no longer holds `seen`, and on a signal: the caller looks.
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
}

void Wake(const void* word, int count) noexcept {
    syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

}  // namespace wait_word
#endif
