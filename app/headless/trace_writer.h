#pragma once

#include <cstdio>
#include <string>

struct Scene;
struct FacePlanes;

// The run's geometry as text, to a file or standard output: the mesh once, and each frame's
// vertices, screen positions and face planes, every real in hexadecimal so nothing is rounded.
// Each step that fails says why in `error`, as "cannot write <the trace>: <reason>".
class TraceWriter {
  public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Opens `path` for writing, "-" meaning standard output.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    bool Mesh(const Scene& scene, std::string& error);
    bool Frame(int frame, const Scene& scene, const FacePlanes& planes, std::string& error);
    // Flushes and closes the trace (standard output is only flushed); false when any of it
    // could not be written.
    bool Close(std::string& error);

  private:
    bool Line(std::string& error, const char* format, ...) __attribute__((format(printf, 3, 4)));
    std::string Failure() const;

    std::FILE* file_ = nullptr;
    std::string name_;  // "the trace FILE" or "the trace to standard output"
};
