// The monitor: the program's screen put on the window a band of changed rows at a time.
#include "app/window/presenter.h"

#include <chrono>
#include <cstring>
#include <iostream>

#include "app/window/window_host.h"
#include "app/window/window_icon.h"
#include "app/window/window_view.h"
#include "platform/dac.h"
#include "platform/machine.h"

using platform::Machine;
using SteadyClock = std::chrono::steady_clock;

namespace {

// The crown as the window's icon; a window manager that shows none loses nothing.
void SetIcon(SDL_Window* window) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(WindowIcon), WindowIconSize, WindowIconSize, 32,
        WindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The bands of rows among first..last in which the snapshot differs from what is shown.
struct Bands {
    int count = 0;
    int first[platform::ScreenHeight];
    int last[platform::ScreenHeight];
};

void FindChangedBands(const Screen& now, const Screen& shown, int from, int to, Bands& bands) {
    constexpr int Width = platform::ScreenWidth;
    auto differs = [&](int row) {
        return std::memcmp(now.pixels + row * Width, shown.pixels + row * Width, Width) != 0;
    };
    bands.count = 0;
    for (int row = from; row <= to; ++row) {
        if (!differs(row)) continue;
        bands.first[bands.count] = row;
        while (row + 1 <= to && differs(row + 1)) ++row;
        bands.last[bands.count++] = row;
    }
}

// The picture is drawn straight into the window's surface when it holds 32-bit pixels with red,
// green and blue where ARGB has them (as X11 and Wayland give), else into a canvas copied over.
bool DrawsDirectly(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_ARGB8888 ||
           surface.format->format == SDL_PIXELFORMAT_RGB888;
}

// Puts the snapshot on the window: the whole picture, or only the bands of rows given.
void Show(Presenter& presenter, bool whole, Bands bands) {
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);  // anew after a resize
    if (surface == nullptr) return;
    SDL_Surface* target = surface;
    if (!DrawsDirectly(*surface)) {
        if (presenter.canvas == nullptr || presenter.canvas->w != surface->w ||
            presenter.canvas->h != surface->h) {
            if (presenter.canvas != nullptr) SDL_FreeSurface(presenter.canvas);
            presenter.canvas = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
            if (presenter.canvas == nullptr) return;
        }
        target = presenter.canvas;
    }
    if (surface->w != presenter.width || surface->h != presenter.height) {
        presenter.width = surface->w;
        presenter.height = surface->h;
        whole = true;
    }
    const ViewRect view = FitPicture(surface->w, surface->h);
    if (view.width <= 0 || view.height <= 0) return;
    if (whole) {
        bands.count = 1;
        bands.first[0] = 0;
        bands.last[0] = platform::ScreenHeight - 1;
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    if (bands.count == 0) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    SDL_Rect rects[platform::ScreenHeight];
    for (int i = 0; i < bands.count; ++i) {
        DrawPictureRows(presenter.snapshot, view, bands.first[i], bands.last[i],
                        static_cast<uint32_t*>(target->pixels), target->pitch / 4);
        const int top = WindowRowsOf(view, bands.first[i]).first;
        rects[i] = {view.x, top, view.width, WindowRowsOf(view, bands.last[i]).end - top};
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target != surface) {
        for (int i = 0; i < bands.count; ++i) {
            SDL_Rect band = whole ? SDL_Rect{0, 0, surface->w, surface->h} : rects[i];
            SDL_Rect to = band;
            SDL_BlitSurface(target, &band, surface, &to);
        }
    }
    if (whole) {
        SDL_UpdateWindowSurface(presenter.window);
    } else {
        SDL_UpdateWindowSurfaceRects(presenter.window, rects, bands.count);
    }
}

// Copies screen rows first..last and the DAC into the snapshot, which holds what is shown.
void CaptureRows(Presenter& presenter, const Machine& machine, int first, int last) {
    for (int offset = first * platform::ScreenWidth; offset < (last + 1) * platform::ScreenWidth;
         ++offset) {
        presenter.snapshot.pixels[offset] = machine.frameBuffer.Get(static_cast<uint16_t>(offset));
    }
    for (int i = 0; i < platform::PaletteSize; ++i) {
        presenter.snapshot.palette[i] =
            platform::ReadDacEntry(machine.dac, static_cast<uint8_t>(i));
    }
}

}  // namespace

void Close(Presenter& presenter) {
    if (presenter.canvas != nullptr) SDL_FreeSurface(presenter.canvas);
    if (presenter.window != nullptr) SDL_DestroyWindow(presenter.window);
    presenter.canvas = nullptr;
    presenter.window = nullptr;
}

std::string OpenWindow(Presenter& presenter, const WindowOptions& options) {
    // The window system's own shared-memory images, not a texture through OpenGL: without a
    // graphics card that would rasterise the whole window in software at every picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window starts inside the usable desktop, where the display tells its size.
    int scale = options.scale > 0 ? options.scale : DefaultScale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        scale = StartingScale(options.scale, usable.w, usable.h);
        if (options.scale > scale && !options.fullscreen) {
            std::cerr << "crown: --scale " << options.scale << " does not fit the desktop ("
                      << usable.w << " x " << usable.h << " usable); using --scale " << scale
                      << "\n";
        }
    }
    presenter.window = SDL_CreateWindow("crown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        PictureWidth * scale, PictureHeight * scale, flags);
    if (presenter.window == nullptr) return std::string("no window: ") + SDL_GetError();
    SetIcon(presenter.window);
    if (SDL_GetWindowSurface(presenter.window) == nullptr) {
        return std::string("no window surface: ") + SDL_GetError();
    }
    return {};
}

bool Refresh(Presenter& presenter, const Machine& machine, bool force,
             TouchedRows::Touched touched) {
    int from = 0;
    int to = platform::ScreenHeight - 1;
    if (touched.whole || force || !presenter.valid) {
        CaptureScreen(machine, presenter.snapshot);
    } else if (touched.first <= touched.last) {
        CaptureRows(presenter, machine, touched.first, touched.last);
        from = touched.first;
        to = touched.last;
    } else {
        return false;
    }
    Screen& shown = presenter.shown;
    const Screen& now = presenter.snapshot;
    const bool palette =
        !presenter.valid || std::memcmp(now.palette, shown.palette, sizeof now.palette) != 0;
    Bands bands;
    FindChangedBands(now, shown, from, to, bands);
    const bool changed = palette || bands.count > 0;
    if (!changed && !force) return false;
    Show(presenter, force || palette, bands);
    if (!changed) return false;
    // What is shown is the snapshot again: it only differed in the rows just looked at.
    std::memcpy(shown.palette, now.palette, sizeof now.palette);
    std::memcpy(shown.pixels + from * platform::ScreenWidth,
                now.pixels + from * platform::ScreenWidth,
                static_cast<size_t>(to - from + 1) * platform::ScreenWidth);
    presenter.valid = true;
    std::string error;
    if (presenter.recording && !presenter.recording->Presented(shown, SteadyClock::now(), error)) {
        std::cerr << "crown: " << error << "\n";
        presenter.recordingFailed = true;
    }
    return true;
}
