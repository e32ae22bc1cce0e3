#!/usr/bin/env bash
# The parts keep to their jobs: SDL only in the window host, Emscripten only in the web host,
# libpng and giflib only in the headless host (and the checks, through it), no threads in the
# faithful core, the real types in one header, and the folders of app/ each on the ones its rule
# allows.
set -euo pipefail
cd "$1"
status=0
offenders() {  # PATTERN ALLOWED-DIR...: files outside the allowed folders that match
    local pattern=$1
    shift
    local exclude=()
    for dir in "$@"; do exclude+=(":!$dir"); done
    git ls-files -- '*.cpp' '*.h' "${exclude[@]}" | xargs grep -lE "$pattern" || true
}
check() {
    local what=$1 found
    shift
    found=$(offenders "$@")
    if [ -n "$found" ]; then
        echo "FAIL: $what:" $found
        status=1
    else
        echo "ok: $what"
    fi
}
check "SDL only in the window host" '#include <SDL' app/window tests/app/scan_map_test.cpp \
    tests/app/key_repeat_test.cpp
check "libpng only in the headless host (and the icon tool)" '#include <png\.h>' app/headless tools/icongen.cpp
check "Emscripten only in the web host" '#include <emscripten' app/web
check "giflib only in the headless host" '#include <gif_lib\.h>' app/headless tests/app/gif_file_test.cpp
check "no threads in the faithful core" '#include <(thread|mutex|condition_variable|future)>' \
    app fast platform tests bench fuzz tools
# Extended is long double or the software type by the build's choice: a long double literal or
# the library's sinl and cosl would pass the software type by.
check "no long double literals, sinl or cosl outside the header of the real types" \
    '([0-9]\.[0-9]*([eE][+-]?[0-9]+)?|[0-9][eE][+-]?[0-9]+)[lL]\b|\b(sinl|cosl)\b' support/reals.h
found=$(git ls-files -- 'renderer/*' 'support/*' | xargs grep -lE 'fast/|app/' || true)
if [ -n "$found" ]; then
    echo "FAIL: the faithful core reaches up to the fast renderer or the front end:" $found
    status=1
else
    echo "ok: the faithful core knows nothing of the fast renderer or the front end"
fi

# The front end's folders and the other folders of app/ each may use, by #include and by CMake
# link: the command line on the hosts and checks, they on what they share, never back up. Every
# folder of app/ needs a line here. fast/ is the checks' and the command line's alone (and the
# web page's, which is its own command line): the hosts take whichever row caster they are
# given. The web page takes only the headless host's plain helpers (screen capture, code page,
# the program's step in words, the render timing), without its files.
app_rules=(
    "answered:"
    "pacing:"
    "headless:pacing"
    "checks:answered headless pacing"
    "window:headless pacing"
    "cli:answered pacing headless checks window"
    "web:answered pacing headless"
)
fast_users=" checks cli web "
allowed_of() {  # FOLDER: the folders it may use, space-separated and padded, or "none"
    local rule
    for rule in "${app_rules[@]}"; do
        if [ "${rule%%:*}" = "$1" ]; then
            echo " ${rule#*:} "
            return
        fi
    done
    echo none
}
app_status=0
app_fail() {
    echo "FAIL: $1"
    app_status=1
}
for folder in $(git ls-files -- 'app/*' | cut -d/ -f2 | sort -u); do
    [ -d "app/$folder" ] || continue
    allowed=$(allowed_of "$folder")
    if [ "$allowed" = none ]; then
        app_fail "app/$folder has no line in the app/ rules of check_layout.sh"
        continue
    fi
    # By #include: "app/<folder>/..." and "fast/...".
    while IFS=: read -r file used; do
        [ -n "$file" ] || continue
        if [ "$used" = fast ]; then
            [[ "$fast_users" == *" $folder "* ]] || app_fail "$file uses fast/"
        elif [ "$used" != "$folder" ] && [[ "$allowed" != *" $used "* ]]; then
            app_fail "$file uses app/$used"
        fi
    done < <(git ls-files -- "app/$folder/*.cpp" "app/$folder/*.h" |
        xargs -r grep -oE '^#include "(app/[a-z_0-9]+|fast)/' |
        sed -E 's#:\#include "(app/)?#:#; s#/$##')
    # By CMake link: crown_<folder> for a folder of app/, crown_fast.
    lists="app/$folder/CMakeLists.txt"
    [ -f "$lists" ] || continue
    for target in $(tr '\n' ' ' <"$lists" | grep -oE 'target_link_libraries\([^)]*\)' |
        grep -oE '\bcrown_[a-z_0-9]+' | sort -u); do
        used=${target#crown_}
        if [ "$used" = fast ]; then
            [[ "$fast_users" == *" $folder "* ]] || app_fail "$lists links $target"
        elif [ -d "app/$used" ] && [ "$used" != "$folder" ] && [[ "$allowed" != *" $used "* ]]; then
            app_fail "$lists links $target"
        fi
    done
done
if [ $app_status -eq 0 ]; then
    echo "ok: the folders of app/ use only the folders their rule allows"
else
    status=1
fi
exit $status
