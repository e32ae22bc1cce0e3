#pragma once

#include <cstddef>
#include <memory>
#include <string>

// A file the program writes (a recording, a trace, a screen, a screenshot), which appears whole
// or not at all.
//
// The target is what the path names once symlinks are followed (the link stays). A new name or
// a regular file is written to an unnamed file in the target's folder (O_TMPFILE), linked into
// place by Commit, so that nothing is left behind whatever ends the process, and an earlier file
// stays as it was until the new one is complete; it is then replaced at once, by a rename. Where
// the folder's file system has no unnamed files, the file is written under a temporary name
// beside the target, removed by Abandon, at exit and on every signal that would end the process
// (those left at their default action). Two writers of one name each have their own file: the
// last to commit wins. A target that exists and is no regular file (a device, a FIFO) is
// written in place and never replaced; a folder is refused.
//
// Messages are one line: "cannot write NAME: " and the system's reason, NAME being the path
// unless another name is given.
class OutputFile {
  public:
    // Where the new contents wait: unnamed when the file system can, else named; named always
    // for tests of that fallback.
    enum class Temporary { Unnamed, Named };

    OutputFile();
    // Abandons a file not committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts writing `path`. False with the message when it cannot be written at all.
    bool Open(const std::string& path, std::string& error, const std::string& name = {},
              Temporary temporary = Temporary::Unnamed);
    // Starts a file for a name in `folder` that is chosen at the end (CommitAsNew).
    bool OpenInFolder(const std::string& folder, std::string& error,
                      Temporary temporary = Temporary::Unnamed);

    // Adds bytes. False once writing has failed; the first failure's reason is kept for Commit.
    bool Write(const void* data, size_t size);
    bool Failed() const;
    // The first failure's errno, 0 while there was none.
    int WriteError() const;

    // Finishes the file and puts it in place. False with the message when any of it could not
    // be written; the file is then abandoned.
    bool Commit(std::string& error);
    // Finishes a file of OpenInFolder under `path`, only if no file of that name exists: false
    // with `taken` set when one does (the file stays open for another name), else false with
    // the message.
    bool CommitAsNew(const std::string& path, bool& taken, std::string& error);
    // Lets go of the file: no trace of it is left (but what was written in place).
    void Abandon();

    bool IsOpen() const;
    // Whether the target is a device or FIFO written in place.
    bool InPlace() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

// Whether `path` (its symlinks followed) names a device or a FIFO, which a file is written into
// in place: such a target need not be named like the file it receives.
bool WrittenInPlace(const std::string& path);
