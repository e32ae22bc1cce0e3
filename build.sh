#!/usr/bin/env bash
# Set-up, build and run on Debian 12.
#   ./build.sh run    install what building and running need, build, run the benchmark
#   ./build.sh test   install everything the tests need too, build, run the whole test suite:
#                     the release build with CMake's default generator (with the soak and a
#                     valgrind run), its Debian package built, checked and installed, the same
#                     suite under AddressSanitizer with UndefinedBehaviorSanitizer and under
#                     ThreadSanitizer, the fuzzers for CROWN_FUZZ_SECONDS (default 60) each,
#                     then the builds on the software extended type (x86-64, also without
#                     SDL), for i686, aarch64, armhf, ppc64el and big-endian s390x (under
#                     qemu), each of which must give the x87 build's frames, trace and recording byte for
#                     byte, and the web page: its WebAssembly under node and the page in a
#                     headless Chromium, which must show the x87 build's screens
#   ./build.sh web    install what the web build needs, build the web page into build/web/site
set -euo pipefail
cd "$(dirname "$0")"

# What building and running crown needs.
RUN_PACKAGES=(g++ cmake ninja-build pkg-config zlib1g-dev libpng-dev libgif-dev libsdl2-dev
              libx11-dev console-setup-linux)
# What the tests need besides: GoogleTest and Google Benchmark, an X server with its tools for
# the window tests, clang for the fuzzers, valgrind, MPFR for the extended type's oracle,
# clang-format for the formatting check.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps x11-utils
               imagemagick clang libclang-rt-14-dev valgrind libmpfr-dev clang-format git
               dpkg-dev lintian appstream desktop-file-utils man-db groff-base)
# The cross builds: compilers, qemu, and the target's libraries from Debian's multiarch archive
# (armhf's, ppc64el's and s390x's come unpacked into sysroots of their own, see foreign_sysroot).
CROSS_PACKAGES=(g++-aarch64-linux-gnu g++-i686-linux-gnu g++-arm-linux-gnueabihf
                g++-powerpc64le-linux-gnu g++-s390x-linux-gnu qemu-user
                zlib1g-dev:arm64 libpng-dev:arm64 libgif-dev:arm64
                zlib1g-dev:i386 libpng-dev:i386 libgif-dev:i386)

# The web page: Emscripten and binaryen, and Python's http.server to serve it; for its checks
# Debian's Chromium, driven by playwright-core from npm (which goes into build/web-check). node
# comes with Emscripten, unless another nodejs is installed already, and npm with it.
WEB_PACKAGES=(emscripten binaryen python3)
WEB_TEST_PACKAGES=(chromium)
PLAYWRIGHT=playwright-core@1.66.1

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
    local arch
    # A package named pkg:arch comes from that architecture's archive, which dpkg must know.
    for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/.*://p' | sort -u); do
        dpkg --print-foreign-architectures | grep -qx "$arch" || as_root dpkg --add-architecture "$arch"
    done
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

# A build without SDL links nothing of it.
expect_no_sdl() {
    if ldd "$1" | grep -i sdl; then
        echo "$1: the build without SDL links SDL" >&2
        return 1
    fi
    echo "no SDL in ldd $1"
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

# The x87 build's frozen-clock run, default and literal rows: what every other build must repeat.
# Made once a call of this script, from the release stage's build (made here if there is none).
REFERENCE=build/compare/x87
reference_made=0
reference_run() {
    [ $reference_made -eq 1 ] && return 0
    if [ ! -x build/default/crown ]; then
        cmake -S . -B build/default >/dev/null && cmake --build build/default -j "$(nproc)" \
            --target crown >/dev/null || return 1
    fi
    rm -rf "$REFERENCE" && mkdir -p "$REFERENCE"
    local mode
    for mode in fast literal; do
        build/default/crown --headless --clock 12:00:00.00 $([ $mode = literal ] && echo --literal) \
            --trace "$REFERENCE/$mode.trace" --frames "$REFERENCE/$mode" >/dev/null || return 1
    done
    build/default/crown --headless --clock 12:00:00.00 --record "$REFERENCE/run.gif" >/dev/null ||
        return 1
    reference_made=1
}

# Another build against the x87 one: --verify finds 25 of 25 frames, and the frozen-clock run
# writes the same trace and screens, byte for byte, with either kind of rows, and the same
# sixty-second recording.
#   compare_build NAME BINARY [RUNNER...]
compare_build() {
    local name=$1 binary=$2 out=build/compare/$1 mode status=0
    shift 2
    rm -rf "$out" && mkdir -p "$out"
    if ! "$@" "$binary" --verify >"$out/verify.txt" || ! grep -qx '25 of 25 frames match' "$out/verify.txt"; then
        echo "$name: --verify did not find 25 of 25 frames:" >&2
        tail -n 5 "$out/verify.txt" >&2
        return 1
    fi
    echo "$name: 25 of 25 frames match"
    for mode in fast literal; do
        "$@" "$binary" --headless --clock 12:00:00.00 $([ $mode = literal ] && echo --literal) \
            --trace "$out/$mode.trace" --frames "$out/$mode" >/dev/null || { status=1; continue; }
        if cmp "$REFERENCE/$mode.trace" "$out/$mode.trace" && diff -r "$REFERENCE/$mode" "$out/$mode"; then
            echo "$name: $mode rows: trace and $(ls "$out/$mode" | wc -l) screens identical to the x87 build's"
        else
            echo "$name: $mode rows differ from the x87 build's" >&2
            status=1
        fi
    done
    if "$@" "$binary" --headless --clock 12:00:00.00 --record "$out/run.gif" >/dev/null &&
        cmp "$REFERENCE/run.gif" "$out/run.gif"; then
        echo "$name: --record GIF of $(stat -c %s "$out/run.gif") bytes identical to the x87 build's"
    else
        echo "$name: the --record GIF differs from the x87 build's" >&2
        status=1
    fi
    return $status
}

# The software extended type on x86-64, built without SDL (so this one build shows both): its
# suite, but for the soak and memcheck runs, which test the hosts rather than the arithmetic;
# nothing of SDL in the binary; then the comparison.
run_soft() {
    build soft && ctest --preset soft -j "$(nproc)" -LE 'soak|memcheck' &&
        expect_no_sdl build/soft/crown && compare_build soft build/soft/crown
}

# Cross builds (program only: no window, tests or benchmarks). i686 runs on this processor's
# own x87 where the kernel runs 32-bit programs, else under qemu; aarch64 under qemu.
run_i686() {
    build i686 || return 1
    local runner=()
    build/i686/crown --version >/dev/null 2>&1 || runner=(qemu-i386 -L /usr/i686-linux-gnu)
    compare_build i686 build/i686/crown "${runner[@]}"
}
run_aarch64() {
    build aarch64 && compare_build aarch64 build/aarch64/crown qemu-aarch64 -L /usr/aarch64-linux-gnu
}

# The libraries a cross build links, from Debian's archive of that architecture into
# build/sysroot/ARCH: downloaded with apt's lists for it kept in a folder of their own and
# unpacked with dpkg -x, so the host's package set and its architectures stay as they are (a
# multiarch installation fails whenever that port's libc6 lags the host's). Made once; the
# folder is the mark.
#   foreign_sysroot ARCH
foreign_sysroot() {
    local arch=$1 root=build/sysroot/$1 apt=build/sysroot/$1-apt
    [ -d "$root/usr/include" ] && return 0
    rm -rf "$apt" "$root.part"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/debs" "$root.part"
    touch "$apt/status"
    local options=(-qq -o "Dir::State=$PWD/$apt" -o "Dir::State::Lists=$PWD/$apt/lists"
                   -o "Dir::State::status=$PWD/$apt/status" -o "Dir::Cache=$PWD/$apt/cache"
                   -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
                   -o APT::Sandbox::User=root)
    apt-get "${options[@]}" update &&
        (cd "$apt/debs" && apt-get "${options[@]}" download zlib1g zlib1g-dev libpng16-16 \
            libpng-dev libgif7 libgif-dev) || return 1
    local deb link target part=$root.part
    for deb in "$apt"/debs/*.deb; do dpkg -x "$deb" "$part" || return 1; done
    # One library folder, as on a merged-/usr system, and the absolute links made relative.
    if [ -d "$part/lib" ]; then
        cp -a "$part/lib/." "$part/usr/lib/" && rm -rf "$part/lib"
    fi
    while IFS= read -r link; do
        target=$(readlink "$link")
        target=${target/#\/lib\//\/usr\/lib\/}
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$part$target")" "$link"
    done < <(find "$part" -lname '/*')
    mv "$part" "$root" && rm -rf "$apt"
}
# 32-bit ARM: the software type on a 32-bit processor, without 128-bit integers. 64-bit POWER,
# little-endian. And big-endian: the software type's bytes in the other order.
run_armhf() {
    foreign_sysroot armhf && build armhf &&
        compare_build armhf build/armhf/crown qemu-arm -L /usr/arm-linux-gnueabihf
}
run_ppc64el() {
    foreign_sysroot ppc64el && build ppc64el &&
        compare_build ppc64el build/ppc64el/crown qemu-ppc64le -L /usr/powerpc64le-linux-gnu
}
run_s390x() {
    foreign_sysroot s390x && build s390x &&
        compare_build s390x build/s390x/crown qemu-s390x -L /usr/s390x-linux-gnu
}

# The web page: the preset's build makes the whole site, crown.js and crown.wasm beside the
# page's index.html and page.js.
WEB_SITE=build/web/site
build_web() {
    command -v npm >/dev/null || install_missing npm
    build web || return 1
    echo "web: the site is in $WEB_SITE; serve it with"
    echo "  python3 -m http.server --bind 127.0.0.1 --directory $WEB_SITE 8000"
}

# The web build checked: under node, --verify finds 25 of 25 frames with the fast renderer's
# baseline lanes (WebAssembly's SIMD), with its exact lanes and with the program's own rows;
# in headless Chromium, the page shows the x87 build's screens at all 28 waits and takes its
# keys (tests/web/check_page.mjs). Then its figures: a whole run's time against the native
# software-type build's, the site's size gzipped, and the time to its first screen.
run_web() {
    local out=build/web-check mode node=(node --no-experimental-fetch)
    build_web || return 1
    mkdir -p "$out"
    local -A modes=([fast]="" [fast-exact]="--lanes exact" [literal]="--literal")
    for mode in fast fast-exact literal; do
        # shellcheck disable=SC2086
        if ! "${node[@]}" "$WEB_SITE/crown.js" --verify ${modes[$mode]} >"$out/verify-$mode.txt" ||
            ! grep -qx '25 of 25 frames match' "$out/verify-$mode.txt"; then
            echo "web: --verify under node did not find 25 of 25 frames with $mode rows:" >&2
            tail -n 5 "$out/verify-$mode.txt" >&2
            return 1
        fi
        echo "web: $mode rows under node: 25 of 25 frames match"
    done
    if [ ! -f "$out/node_modules/playwright-core/package.json" ] ||
        ! grep -q "\"version\": \"${PLAYWRIGHT#*@}\"" "$out/node_modules/playwright-core/package.json"; then
        npm install --prefix "$out" --no-audit --no-fund --no-save --silent "$PLAYWRIGHT" || return 1
    fi
    node tests/web/check_page.mjs "$WEB_SITE" "$REFERENCE/fast" "$out/node_modules" \
        "$out/page-mid-frame.png" || return 1
    [ -x build/soft/crown ] || build soft || return 1
    local wasm native
    wasm=$("${node[@]}" "$WEB_SITE/crown.js" --time 20 | grep -o 'median [0-9.]*' | cut -d' ' -f2)
    native=$(build/soft/crown --bench --runs 20 --json | grep -o '"median_ns": [0-9]*' | grep -o '[0-9]*$')
    awk -v wasm="$wasm" -v native="$native" 'BEGIN {
        printf "web: a whole run takes %.1f ms as WebAssembly under node, %.1f ms on the native software-type build: %.1f times\n",
               wasm, native / 1e6, wasm / (native / 1e6) }'
    local file bytes=0
    for file in crown.wasm crown.js page.js; do
        bytes=$((bytes + $(gzip -9 -c "$WEB_SITE/$file" | wc -c)))
    done
    echo "web: crown.wasm, crown.js and page.js gzipped: $((bytes / 1024)) KiB"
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
        install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CROSS_PACKAGES[@]}" \
            "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
        failed=()
        stages=(release asan tsan fuzz soft i686 aarch64 armhf ppc64el s390x web)
        for stage in "${stages[@]}"; do
            start=$SECONDS
            echo "=== $stage"
            case $stage in
                fuzz) run_fuzzers || failed+=("$stage") ;;
                release) test_default_and_package || failed+=("$stage") ;;
                soft | i686 | aarch64 | armhf | ppc64el | s390x | web)
                    reference_run && "run_$stage" || failed+=("$stage") ;;
                *) test_preset "$stage" || failed+=("$stage") ;;
            esac
            echo "=== $stage: $((SECONDS - start)) s"
        done
        if [ ${#failed[@]} -ne 0 ]; then
            echo "FAILED: ${failed[*]}" >&2
            exit 1
        fi
        echo "All passed in $SECONDS s: ${stages[*]}"
        ;;
    web)
        install_missing "${RUN_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
        build_web
        ;;
    *)
        echo "usage: ./build.sh run | test | web" >&2
        exit 2
        ;;
esac
