#!/usr/bin/env bash
# The layout check fails on what it is there to stop: each back-arrow below is planted in a copy
# of the sources, which passes the check before it and fails it after.
set -euo pipefail
source_dir=$1
check="$source_dir/tests/layout/check_layout.sh"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$source_dir" && git ls-files -- '*.cpp' '*.h' '*.inc' '*CMakeLists.txt' |
    tar -cf - -T -) | tar -xf - -C "$copy"
git_quiet() { git -C "$copy" -c user.name=check -c user.email=check@localhost "$@" >/dev/null; }
git_quiet init -q
git_quiet add -A
git_quiet commit -q -m sources

if ! output=$(bash "$check" "$copy" 2>&1); then
    echo "FAIL: the copy does not pass the check before anything is planted:"
    echo "$output"
    exit 1
fi

# What is planted (file, then a line appended to it), and a word of the failure it must cause.
plants=(
    'app/pacing/pace.cpp|#include "app/checks/golden.h"|app/checks'
    'app/headless/headless_host.cpp|#include "app/window/window_host.h"|app/window'
    'app/answered/answered_run.cpp|#include "app/pacing/pace.h"|app/pacing'
    'app/window/window_host.cpp|#include "fast/fast_caster.h"|fast/'
    'app/headless/CMakeLists.txt|target_link_libraries(crown_headless PUBLIC crown_checks)|crown_checks'
    'app/pacing/CMakeLists.txt|target_link_libraries(crown_pacing PRIVATE crown_fast)|crown_fast'
    'app/newcomer/newcomer.cpp|#include "platform/machine.h"|app/newcomer has no line'
)
status=0
for plant in "${plants[@]}"; do
    IFS='|' read -r file line expected <<<"$plant"
    mkdir -p "$(dirname "$copy/$file")"
    echo "$line" >>"$copy/$file"
    git_quiet add -A
    if output=$(bash "$check" "$copy" 2>&1); then
        echo "FAIL: the check passes with '$line' in $file"
        status=1
    elif ! grep -q "FAIL: .*$expected" <<<"$output"; then
        echo "FAIL: '$line' in $file fails the check without naming $expected:"
        echo "$output"
        status=1
    else
        echo "ok: '$line' in $file fails the check"
    fi
    git_quiet reset -q --hard
    git_quiet clean -qfd
done
exit $status
