#pragma once

#include <atomic>
#include <streambuf>

// Standard output for the program's streams: through stdio's stdout, so that lines printed by
// either way keep their order, remembering why the first write failed (a full disk, a closed
// pipe), which stdio forgets once its buffer is let go.
class StandardOutput : public std::streambuf {
  public:
    // The errno of the first failure, 0 while there was none.
    int FirstError() const { return firstError_.load(std::memory_order_relaxed); }

  protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    bool Check(bool written, int errnoBefore);

    std::atomic<int> firstError_{0};
};
