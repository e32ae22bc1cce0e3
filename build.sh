#!/usr/bin/env bash
# Set-up, build and run on Debian 12.
#   ./build.sh run    install what building and running need, build, run the benchmark
#   ./build.sh test   install everything the tests need too, build, run the whole test suite:
#                     the release build with CMake's default generator (with the soak and a
#                     valgrind run), its Debian package built, checked and installed, the same
#                     suite under AddressSanitizer with UndefinedBehaviorSanitizer and under
#                     ThreadSanitizer, a build without SDL, and the fuzzers for
#                     CROWN_FUZZ_SECONDS (default 60) each
set -euo pipefail
cd "$(dirname "$0")"

# What building and running crown needs.
RUN_PACKAGES=(g++ cmake ninja-build pkg-config zlib1g-dev libpng-dev libgif-dev libsdl2-dev
              console-setup-linux)
# What the tests need besides: GoogleTest and Google Benchmark, an X server with its tools for
# the window tests, clang for the fuzzers, valgrind, MPFR for the extended type's oracle,
# clang-format for the formatting check.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libx11-dev xvfb xdotool x11-apps x11-utils
               imagemagick clang libclang-rt-14-dev valgrind libmpfr-dev clang-format git
               dpkg-dev lintian appstream desktop-file-utils man-db groff-base)

as_root() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    # With the recommended packages: Xvfb's fonts and the display libraries' plug-ins come that
    # way, as on the machines these tests were made on.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# Configures and builds a preset; extra arguments go to the configure step.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null && cmake --build --preset "$preset"
}

# Builds a preset with warnings as errors and runs its whole test suite; the test presets set
# the sanitizers to stop at their first report.
test_preset() {
    local preset=$1
    build "$preset" -DCROWN_WERROR=ON -DCROWN_BUILD_TESTS=ON -DCROWN_BUILD_BENCH=ON &&
        ctest --preset "$preset" -j "$(nproc)"
}

# The release build as a CMake user makes it, with the default generator and no preset, and its
# whole test suite; then its Debian package: lintian finds no error, and installed, the program
# verifies every frame from another folder and has its manual page.
test_default_and_package() {
    local dir=build/default jobs
    jobs=$(nproc)
    cmake -S . -B "$dir" -DCROWN_WERROR=ON >/dev/null && cmake --build "$dir" -j "$jobs" &&
        ctest --test-dir "$dir" -j "$jobs" --output-on-failure || return 1
    rm -f "$dir"/crown_*.deb
    (cd "$dir" && cpack -G DEB >/dev/null) || return 1
    local deb
    deb=$(ls "$dir"/crown_*.deb)
    lintian --fail-on error "$deb" || return 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null || return 1
    local status=0
    (cd / && crown --verify | tail -n 1 | grep -qx "25 of 25 frames match") ||
        { echo "the installed crown does not verify" >&2; status=1; }
    man -w crown >/dev/null || { echo "the installed manual page is missing" >&2; status=1; }
    echo "installed $(dpkg-query -W -f='${Package} ${Version}' crown): $(cd / && crown --verify | tail -n 1)"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq crown >/dev/null
    return $status
}

# The build without SDL: its tests pass, and nothing of SDL is linked into crown.
test_nosdl() {
    test_preset nosdl || return 1
    if ldd build/nosdl/crown | grep -i sdl; then
        echo "the build without SDL links SDL" >&2
        return 1
    fi
    echo "no SDL in ldd build/nosdl/crown"
}

# Each fuzzer from its seed corpus for a fixed time, both at once; new inputs go to a scratch
# folder, so the corpus in the repository only changes by hand. A crash leaves its input as
# build/fuzz/<target>-crash-* and fails the stage.
run_fuzzers() {
    local seconds=${CROWN_FUZZ_SECONDS:-60} out=build/fuzz target pids=() status=0
    build fuzz && ctest --preset fuzz || return 1
    for target in options key_script; do
        rm -rf "$out/$target-corpus"
        mkdir -p "$out/$target-corpus"
        "$out/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
            -dict="fuzz/$target.dict" -artifact_prefix="$out/$target-" \
            "$out/$target-corpus" "fuzz/corpus/$target" >"$out/$target.log" 2>&1 &
        pids+=($!)
    done
    for target in options key_script; do
        if wait "${pids[0]}"; then
            echo "fuzz $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$out/$target.log")"
        else
            echo "fuzz $target FAILED, see $out/$target.log:" >&2
            tail -n 40 "$out/$target.log" >&2
            status=1
        fi
        pids=("${pids[@]:1}")
    done
    return $status
}

case "${1:-}" in
    run)
        install_missing "${RUN_PACKAGES[@]}"
        build release -DCROWN_BUILD_TESTS=OFF -DCROWN_BUILD_BENCH=OFF
        if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
            exec ./build/release/crown
        fi
        dir=crown-frames
        echo "No display: running headless, the screens go to $dir/"
        exec ./build/release/crown --headless --frames "$dir"
        ;;
    test)
        install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
        failed=()
        for stage in release asan tsan nosdl fuzz; do
            start=$SECONDS
            echo "=== $stage"
            case $stage in
                fuzz) run_fuzzers || failed+=("$stage") ;;
                nosdl) test_nosdl || failed+=("$stage") ;;
                release) test_default_and_package || failed+=("$stage") ;;
                *) test_preset "$stage" || failed+=("$stage") ;;
            esac
            echo "=== $stage: $((SECONDS - start)) s"
        done
        if [ ${#failed[@]} -ne 0 ]; then
            echo "FAILED: ${failed[*]}" >&2
            exit 1
        fi
        echo "All passed in $SECONDS s: release, asan, tsan, nosdl, fuzz"
        ;;
    *)
        echo "usage: ./build.sh run | test" >&2
        exit 2
        ;;
esac
