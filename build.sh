#!/usr/bin/env bash
# Set-up, build and run on Debian 12.
#   ./build.sh run    install what is missing, build, run the benchmark
#   ./build.sh test   install what is missing, build, run the whole test suite
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build pkg-config zlib1g-dev libpng-dev libgtest-dev libbenchmark-dev
          libsdl2-dev libx11-dev console-setup-linux xvfb xdotool x11-apps imagemagick)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local preset=$1
    cmake --preset "$preset" -G Ninja >/dev/null
    cmake --build --preset "$preset"
}

case "${1:-}" in
    run)
        install_missing
        build release
        if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
            exec ./build/release/crown
        fi
        dir=crown-frames
        echo "No display: running headless, the screens go to $dir/"
        exec ./build/release/crown --headless --frames "$dir"
        ;;
    test)
        install_missing
        build release
        ctest --preset release -j "$(nproc)"
        ;;
    *)
        echo "usage: ./build.sh run | test" >&2
        exit 2
        ;;
esac
