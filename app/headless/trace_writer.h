#pragma once

#include <string>

#include "app/headless/output_file.h"

struct Scene;
struct FacePlanes;

// The run's geometry as text, to a file or standard output: the mesh once, and each frame's
// vertices, screen positions and face planes, every real in hexadecimal so nothing is rounded.
// Each step that fails says why in `error`, as "cannot write <the trace>: <reason>". A file is
// written whole or not at all (see output_file.h): only Close puts it in place.
class TraceWriter {
  public:
    TraceWriter() = default;
    // Abandons a trace not closed.
    ~TraceWriter() = default;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Opens `path` for writing, "-" meaning standard output.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return open_; }
    bool Mesh(const Scene& scene, std::string& error);
    bool Frame(int frame, const Scene& scene, const FacePlanes& planes, std::string& error);
    // Puts the trace in place (standard output is only flushed); false when any of it could not
    // be written.
    bool Close(std::string& error);
    // Lets go of the trace: an earlier file of its name stays.
    void Abandon();

  private:
    bool Line(std::string& error, const char* format, ...) __attribute__((format(printf, 3, 4)));
    std::string Failure(int reason) const;

    bool open_ = false;
    bool toStandardOutput_ = false;
    OutputFile file_;
    std::string name_;  // "the trace FILE" or "the trace to standard output"
};
