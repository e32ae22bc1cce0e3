#!/usr/bin/env bash
# The parts keep to their jobs: SDL only in the window host, libpng and giflib only in the
# headless host (and the checks, through it), no threads in the faithful core, the real types in
# one header.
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
exit $status
