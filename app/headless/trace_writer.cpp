#include "app/headless/trace_writer.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "renderer/raycast.h"
#include "renderer/scene.h"

TraceWriter::~TraceWriter() {
    if (file_ != nullptr && file_ != stdout) std::fclose(file_);
}

std::string TraceWriter::Failure() const {
    return "cannot write " + name_ + ": " + std::strerror(errno);
}

bool TraceWriter::Open(const std::string& path, std::string& error) {
    if (path == "-") {
        file_ = stdout;
        name_ = "the trace to standard output";
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    name_ = "the trace " + path;
    if (file_ != nullptr) return true;
    error = Failure();
    return false;
}

bool TraceWriter::Line(std::string& error, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(file_, format, args);
    va_end(args);
    if (written >= 0) return true;
    error = Failure();
    return false;
}

bool TraceWriter::Mesh(const Scene& scene, std::string& error) {
    if (!Line(error, "mesh\n")) return false;
    for (int i = 1; i <= VertexCount; ++i) {
        if (!Line(error, "v %d %a %a %a\n", i, scene.vertexX[i], scene.vertexY[i],
                  scene.vertexZ[i])) {
            return false;
        }
    }
    return true;
}

bool TraceWriter::Frame(int frame, const Scene& scene, const FacePlanes& planes,
                        std::string& error) {
    if (!Line(error, "frame %d\n", frame)) return false;
    for (int i = 1; i <= VertexCount; ++i) {
        if (!Line(error, "v %d %a %a %a %d %d\n", i, scene.vertexX[i], scene.vertexY[i],
                  scene.vertexZ[i], scene.screenX[i], scene.screenY[i])) {
            return false;
        }
    }
    for (int f = 1; f <= FaceCount; ++f) {
        if (!Line(error, "p %d %a %a %a\n", f, planes.facePlaneP[f], planes.facePlaneQ[f],
                  planes.facePlaneD[f])) {
            return false;
        }
    }
    return true;
}

bool TraceWriter::Close(std::string& error) {
    const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const int flushError = errno;
    const bool closed = file_ == stdout || std::fclose(file_) == 0;
    file_ = nullptr;
    if (flushed && closed) return true;
    if (!flushed) errno = flushError;
    error = Failure();
    return false;
}
