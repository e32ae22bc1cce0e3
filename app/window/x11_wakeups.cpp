#include "app/window/x11_wakeups.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previous = nullptr;

int Forgive(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void ForgiveLateWakeUps() {
    // The library SDL will load for itself: crown does not link it, so that it also runs where
    // there is no X11. It stays loaded, as it would for SDL.
    static void* const xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    static bool installed = false;
    if (xlib == nullptr || installed) return;
    const auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    if (set == nullptr) return;
    previous = set(Forgive);
    installed = true;
}
