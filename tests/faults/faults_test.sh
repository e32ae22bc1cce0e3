#!/usr/bin/env bash
# Outside input that goes wrong, as a user meets it: the picture folder missing, unwritable or
# full, the trace on a full device, key scripts that are malformed, junk, empty or endless, and a
# key flood from a script. Every case checks the exit code, the messages and what is left on disk.
#   faults_test.sh SCENARIO CROWN
#   SCENARIO: frames-missing | frames-unwritable | frames-full | trace-full | scripts |
#             script-flood
# Exit code 0 passed, 1 failed, 77 skipped.
set -u

SCENARIO=${1:?scenario}
CROWN=${2:?crown binary}
CLOCK=12:00:00.00

WORK=$(mktemp -d "${TMPDIR:-/tmp}/crown-faults.XXXXXX")
cleanup() {
    chmod -R u+w "$WORK" 2>/dev/null
    if [ "${FAILED:-0}" = 1 ]; then
        echo "files kept in $WORK"
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$WORK/out.txt" 2>/dev/null
    echo "--- stderr"; cat "$WORK/err.txt" 2>/dev/null
    FAILED=1
    exit 1
}

# Runs crown with the arguments; sets CODE, output in out.txt and err.txt.
run() {
    "$CROWN" "$@" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
    CODE=$?
}

expect_code() { [ "$CODE" = "$1" ] || fail "$2: exit code $CODE, not $1"; }
expect_no_output() { [ ! -s "$WORK/out.txt" ] || fail "$1: something on standard output"; }
# Standard error is exactly one line that contains every given text.
expect_error() {
    local what=$1
    shift
    [ "$(wc -l <"$WORK/err.txt")" = 1 ] || fail "$what: not one line on standard error"
    for text in "$@"; do
        grep -qF -- "$text" "$WORK/err.txt" || fail "$what: standard error lacks '$text'"
    done
    echo "  $what: exit code $CODE, $(cat "$WORK/err.txt")"
}

# The screens of an undisturbed run, to compare with what a disturbed one leaves behind.
reference() {
    "$CROWN" --headless --clock "$CLOCK" --frames "$WORK/ref" >/dev/null 2>&1 ||
        fail "the reference run failed"
    [ "$(ls "$WORK/ref" | wc -l)" = 28 ] || fail "the reference run did not leave 28 pictures"
}

# Every file in DIR is a complete picture, byte for byte that of the reference run; sets COUNT.
complete_pictures() {
    local dir=$1 count=0
    for file in "$dir"/* "$dir"/.[!.]*; do
        [ -e "$file" ] || continue
        local name=${file##*/}
        case "$name" in
        wait-[0-9][0-9].png) ;;
        *) fail "$name left in $dir" ;;
        esac
        cmp -s "$file" "$WORK/ref/$name" || fail "$name is not the complete picture"
        count=$((count + 1))
    done
    COUNT=$count
}

script() { printf '%b' "$2" >"$WORK/$1"; }

case "$SCENARIO" in
frames-missing)
    reference
    run --headless --clock "$CLOCK" --frames "$WORK/not/there/yet"
    expect_code 0 "a folder three levels deep that does not exist"
    complete_pictures "$WORK/not/there/yet"
    count=$COUNT
    [ "$count" = 28 ] || fail "$count pictures, not 28"
    echo "  missing folder: created, 28 complete pictures"
    ;;

frames-unwritable)
    # Root writes anywhere, so the program runs as nobody when the test runs as root.
    as=()
    if [ "$(id -u)" = 0 ]; then
        command -v setpriv >/dev/null || { echo "SKIP: root without setpriv"; exit 77; }
        nobody=$(id -u nobody 2>/dev/null) || { echo "SKIP: no user nobody"; exit 77; }
        as=(setpriv --reuid="$nobody" --regid="$(id -g nobody)" --clear-groups)
        chmod 755 "$WORK"
        cp "$CROWN" "$WORK/crown" && chmod 755 "$WORK/crown"  # wherever the build is
        CROWN=$WORK/crown
    fi
    mkdir -m 555 "$WORK/read-only"
    for target in "$WORK/read-only" "$WORK/read-only/sub"; do
        "${as[@]}" "$CROWN" --headless --clock "$CLOCK" --frames "$target" </dev/null \
            >"$WORK/out.txt" 2>"$WORK/err.txt"
        CODE=$?
        expect_code 4 "$target"
        expect_no_output "$target"
        expect_error "${target#"$WORK"/}" "crown: cannot" "$target"
    done
    [ -z "$(ls -A "$WORK/read-only")" ] || fail "files left in the read-only folder"
    # A folder path through a file.
    : >"$WORK/a-file"
    run --headless --clock "$CLOCK" --frames "$WORK/a-file/frames"
    expect_code 4 "a path through a file"
    expect_no_output "a path through a file"
    expect_error "a path through a file" "cannot create the folder"
    ;;

frames-full)
    # A file-size limit stands in for a full disk: a write past it fails with EFBIG (SIGXFSZ is
    # ignored, as a program that handles its errors sees it), partway through a picture.
    reference
    for kib in 3 4; do
        dir=$WORK/full-$kib
        (
            trap '' XFSZ
            ulimit -f "$kib"
            exec "$CROWN" --headless --clock "$CLOCK" --frames "$dir"
        ) </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
        CODE=$?
        expect_code 4 "pictures over $kib KiB"
        expect_no_output "pictures over $kib KiB"
        expect_error "pictures over $kib KiB" "crown: cannot write $dir/wait-" "File too large"
        complete_pictures "$dir"
        count=$COUNT
        [ "$count" -ge 1 ] && [ "$count" -lt 28 ] || fail "$count pictures left"
        failed=$(sed -n 's/.*wait-\([0-9][0-9]\)\.png.*/\1/p' "$WORK/err.txt")
        [ "$((10#$failed))" = "$((count + 1))" ] || fail "wait $failed failed after $count pictures"
        [ "$(stat -c %s "$WORK/ref/wait-$failed.png")" -gt $((kib * 1024)) ] ||
            fail "wait-$failed.png fits in $kib KiB"
        echo "  $count complete pictures before the one that did not fit, nothing half-written"
    done
    ;;

trace-full)
    for target in /dev/full "$WORK/no/such/folder/trace.txt"; do
        [ -e /dev/full ] || [ "$target" != /dev/full ] || continue
        run --headless --clock "$CLOCK" --trace "$target"
        expect_code 4 "trace to $target"
        expect_no_output "trace to $target"
        expect_error "trace to $target" "crown: cannot write" "$target"
    done
    ;;

scripts)
    script bad.txt 'wait 1 type Enter\nwait 2 jump\nwait 3 type Enter\n'
    script huge.txt 'wait 1 type Enter\nframe 99999999999999999999999999 press Esc\n'
    script overflow.txt 'wait 2147483648 type Enter\n'
    script negative.txt 'frame 1 row -2147483649 press Esc\n'
    script nul.txt 'wait 1 type Enter\nwait 2\0 type Enter\n'
    script long-line.txt "wait 1 $(head -c 100000 /dev/zero | tr '\0' x)\n"
    action="expected press Esc|Enter, release Esc|Enter, type Enter or break"
    cases=(
        "bad.txt|line 2: $action"
        "huge.txt|line 2: frame needs a frame number from 1 to 25"
        "overflow.txt|line 1: wait needs a number from 1 to 1000"
        "negative.txt|line 1: row needs a number from -100 to 99"
        "nul.txt|line 2: wait needs a number from 1 to 1000"
        "long-line.txt|line 1: $action"
    )
    for c in "${cases[@]}"; do
        file=${c%%|*}
        run --headless --clock "$CLOCK" --keys "$WORK/$file"
        expect_code 2 "$file"
        expect_no_output "$file"
        expect_error "$file" "crown: $WORK/$file: ${c#*|}"
    done

    # Binary junk: the program itself read as a key script.
    run --headless --clock "$CLOCK" --keys "$CROWN"
    expect_code 2 "the crown binary as a script"
    expect_no_output "the crown binary as a script"
    expect_error "binary junk" "crown: $CROWN: line "

    # Nothing to play: the first wait can never end.
    script empty.txt ''
    script comments.txt '# nothing\n\n   \t\r\n# but comments\n'
    for file in empty.txt comments.txt; do
        run --headless --clock "$CLOCK" --keys "$WORK/$file"
        expect_code 3 "$file"
        expect_no_output "$file"
        expect_error "$file" "crown: the key script leaves wait 1 unanswered"
    done

    # Files that are no script: missing, a folder, endless.
    mkdir "$WORK/folder"
    cases=(
        "$WORK/missing.txt|No such file or directory"
        "$WORK/folder|Is a directory"
        "/dev/zero|longer than 16 MiB"
    )
    for c in "${cases[@]}"; do
        target=${c%%|*}
        [ -e /dev/zero ] || [ "$target" != /dev/zero ] || continue
        run --headless --clock "$CLOCK" --keys "$target"
        expect_code 2 "$target"
        expect_no_output "$target"
        expect_error "$target" "crown: cannot read key script $target: ${c#*|}"
    done
    ;;

script-flood)
    # 10,000 key events at one row of frame 1: 5,000 Enters typed while the frame renders. The
    # key buffer keeps 15 of them, which answer waits 2 to 16 by themselves.
    reference
    {
        echo "wait 1 type Enter"
        for _ in $(seq 5000); do echo "frame 1 row 0 type Enter"; done
    } >"$WORK/flood.txt"
    run --headless --clock "$CLOCK" --keys "$WORK/flood.txt" --frames "$WORK/stalled"
    expect_code 3 "the flood alone"
    expect_no_output "the flood alone"
    expect_error "the flood alone" "crown: the key script leaves wait 17 unanswered"
    complete_pictures "$WORK/stalled"
    count=$COUNT
    [ "$count" = 17 ] || fail "$count pictures, not 17"

    for wait in $(seq 17 28); do echo "wait $wait type Enter"; done >>"$WORK/flood.txt"
    run --headless --clock "$CLOCK" --keys "$WORK/flood.txt" --frames "$WORK/flooded"
    expect_code 0 "the flood and Enters for waits 17 to 28"
    [ ! -s "$WORK/err.txt" ] || fail "standard error after the flood"
    complete_pictures "$WORK/flooded"
    count=$COUNT
    [ "$count" = 28 ] || fail "$count pictures, not 28"
    echo "  flood of 10,000 events: 15 Enters kept, every picture as in the undisturbed run"
    ;;

*)
    echo "unknown scenario $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASS: $SCENARIO"
