/*
 * Writes the geometry as lines of text, each formatted by Line and sent either to standard output
 * or to the output file. Open must come first, since it chooses the destination and sets the name
 * that the error messages use. Mesh and Frame stop at the first line that fails, and Close reports
 * whether the whole trace was delivered.
 */
#include "app/headless/trace_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "renderer/raycast.h"
#include "renderer/scene.h"

std::string TraceWriter::Failure(int reason) const {
    return "cannot write " + name_ + ": " + std::strerror(reason);
}

bool TraceWriter::Open(const std::string& path, std::string& error) {
    if (path == "-") {
        open_ = toStandardOutput_ = true;
        name_ = "the trace to standard output";
        return true;
    }
    // Set before the file is opened, because the name is passed on to that call.
    name_ = "the trace " + path;
    open_ = file_.Open(path, error, name_);
    return open_;
}

bool TraceWriter::Line(std::string& error, const char* format, ...) {
    // The longest line, a vertex with its screen position, takes about a hundred characters.
    char line[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have, or a negative number on failure. The
    // clamp keeps the size within 0 to 255, the characters the buffer can hold before its
    // terminating null.
    const size_t size = static_cast<size_t>(std::clamp<int>(length, 0, sizeof line - 1));
    if (toStandardOutput_) {
        if (std::fwrite(line, 1, size, stdout) == size) return true;
        error = Failure(errno);
        return false;
    }
    if (file_.Write(line, size)) return true;
    error = Failure(file_.WriteError());
    return false;
}

bool TraceWriter::Mesh(const Scene& scene, std::string& error) {
    if (!Line(error, "mesh\n")) return false;
    // The vertex and face tables are read from index 1, so the numbers in the trace are the table
    // indexes themselves.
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
    open_ = false;
    if (!toStandardOutput_) return file_.Commit(error);
    // Output is buffered, so a write error may show only at the flush; ferror also catches one
    // left from an earlier write.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    error = Failure(errno);
    return false;
}

void TraceWriter::Abandon() {
    open_ = false;
    file_.Abandon();
}
