#!/usr/bin/env bash
# Outside input that goes wrong, as a user meets it: the picture folder missing, unwritable or
# full, the trace on a full device, key scripts that are malformed, junk, empty or endless, a
# key flood from a script, and the files a run writes aimed at a device, a FIFO or a symlink, on
# a full disk, killed while they are written and written by two runs at once. Every case checks
# the exit code, the messages and what is left on disk.
#   faults_test.sh SCENARIO CROWN
#   SCENARIO: frames-missing | frames-unwritable | frames-full | trace-full | scripts |
#             script-flood | output-device | output-fifo | output-symlink | output-full |
#             output-killed | output-concurrent
# Exit code 0 passed, 1 failed, 77 skipped.
set -u

SCENARIO=${1:?scenario}
CROWN=${2:?crown binary}
CLOCK=12:00:00.00

WORK=$(mktemp -d "${TMPDIR:-/tmp}/crown-faults.XXXXXX")
cleanup() {
    [ -n "${SMALL:-}" ] && umount "$SMALL" 2>/dev/null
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

# The recording and the trace of an undisturbed run, to compare with what a disturbed one writes.
reference_outputs() {
    "$CROWN" --headless --clock "$CLOCK" --record "$WORK/ref.gif" --trace "$WORK/ref.txt" \
        >/dev/null 2>&1 || fail "the reference run failed"
}

# The folder holds exactly the given names, hidden ones included.
expect_only() {
    local dir=$1
    shift
    local want have
    want=$(printf '%s\n' "$@" | sort)
    have=$(ls -A "$dir" | sort)
    [ "$have" = "$want" ] || fail "$dir holds '${have//$'\n'/ }', not '${want//$'\n'/ }'"
}

expect_kind() {  # PATH KIND (as stat -c %F says it)
    [ "$(stat -c %F "$1")" = "$2" ] || fail "$1 is a $(stat -c %F "$1"), not a $2"
}

expect_same() {  # FILE REFERENCE WHAT
    cmp -s "$1" "$2" || fail "$3: $1 differs from $2"
}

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

    # Binary junk: the program's first mebibyte read as a key script (a build with the
    # sanitizers is longer than a script may be).
    head -c 1048576 "$CROWN" >"$WORK/junk.bin"
    run --headless --clock "$CLOCK" --keys "$WORK/junk.bin"
    expect_code 2 "the crown binary as a script"
    expect_no_output "the crown binary as a script"
    expect_error "binary junk" "crown: $WORK/junk.bin: line "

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

output-device)
    # Device nodes of the test's own, never the system's: one that takes everything, one that is
    # always full. Written in place, they stay devices.
    [ "$(id -u)" = 0 ] || { echo "SKIP: making device nodes needs root"; exit 77; }
    if ! mknod "$WORK/null" c 1 3 || ! mknod "$WORK/full" c 1 7; then
        echo "SKIP: no device nodes can be made here"
        exit 77
    fi
    ln -s null "$WORK/null-link"
    for target in "$WORK/null" "$WORK/null-link"; do
        run --headless --clock "$CLOCK" --record "$target" --trace "$target"
        expect_code 0 "recording and trace into ${target##*/}"
        [ ! -s "$WORK/err.txt" ] || fail "${target##*/}: $(cat "$WORK/err.txt")"
    done
    expect_kind "$WORK/null" "character special file"
    expect_kind "$WORK/null-link" "symbolic link"
    for option in --record --trace; do
        run --headless --clock "$CLOCK" "$option" "$WORK/full"
        expect_code 4 "$option into a full device"
        expect_error "$option into a full device" "crown: cannot write" "$WORK/full: No space left on device"
        expect_kind "$WORK/full" "character special file"
    done
    expect_only "$WORK" null null-link full out.txt err.txt
    echo "  device nodes written in place and left devices"
    ;;

output-fifo)
    # A FIFO is written in place: what comes out of it is the file a regular name would get.
    reference_outputs
    mkfifo "$WORK/fifo"
    for option in --record --trace; do
        timeout 60 cat "$WORK/fifo" >"$WORK/got" &
        reader=$!
        run --headless --clock "$CLOCK" "$option" "$WORK/fifo"
        expect_code 0 "$option into a FIFO"
        sleep 0.2
        kill "$reader" 2>/dev/null && fail "$option: nothing was written into the FIFO"
        wait "$reader"
        expect_kind "$WORK/fifo" "fifo"
        [ "$option" = --record ] && reference=ref.gif || reference=ref.txt
        expect_same "$WORK/got" "$WORK/$reference" "$option through a FIFO"
    done
    echo "  recording and trace through a FIFO, byte for byte those of a file; the FIFO stays"
    ;;

output-symlink)
    # A symlink is followed, absolute or relative, to a file or to none yet; the link stays.
    reference_outputs
    mkdir "$WORK/real"
    echo earlier >"$WORK/real/run.gif"
    ln -s "$WORK/real/run.gif" "$WORK/absolute.gif"
    ln -s real/new.gif "$WORK/dangling.gif"
    ln -s real/run.txt "$WORK/trace.txt"
    run --headless --clock "$CLOCK" --record "$WORK/absolute.gif" --trace "$WORK/trace.txt"
    expect_code 0 "through an absolute link"
    run --headless --clock "$CLOCK" --record "$WORK/dangling.gif"
    expect_code 0 "through a link to nothing yet"
    for link in absolute.gif dangling.gif trace.txt; do expect_kind "$WORK/$link" "symbolic link"; done
    expect_same "$WORK/real/run.gif" "$WORK/ref.gif" "the file an absolute link names"
    expect_same "$WORK/real/new.gif" "$WORK/ref.gif" "the file a dangling link names"
    expect_same "$WORK/real/run.txt" "$WORK/ref.txt" "the trace a relative link names"
    expect_only "$WORK/real" run.gif new.gif run.txt
    echo "  links followed and kept, the files they name written"
    ;;

output-full)
    # A disk that fills up during the run: a small tmpfs where one can be mounted, else a file
    # size limit (SIGXFSZ ignored, as a program that handles its errors sees it). The earlier
    # files stay, nothing else is left, and the message is ours with the system's reason.
    dir=$WORK/small
    mkdir "$dir"
    if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=256k tmpfs "$dir" 2>/dev/null; then
        SMALL=$dir size_limit=unlimited reason="No space left on device"
    else
        size_limit=256 reason="File too large"
    fi
    echo earlier >"$dir/run.gif"
    echo earlier >"$dir/run.txt"
    for option in --record --trace; do
        [ "$option" = --record ] && target=$dir/run.gif || target=$dir/run.txt
        (
            trap '' XFSZ
            ulimit -f "$size_limit"
            exec "$CROWN" --headless --clock "$CLOCK" "$option" "$target"
        ) </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
        CODE=$?
        expect_code 4 "$option on a full disk"
        expect_error "$option on a full disk" "crown: cannot write " "$target: $reason"
        [ "$(cat "$target")" = earlier ] || fail "$option on a full disk: the earlier file changed"
        expect_only "$dir" run.gif run.txt
    done
    # A file-size limit below the room left, with SIGXFSZ at its default, ends the process
    # mid-write.
    (
        ulimit -f 128
        exec "$CROWN" --headless --clock "$CLOCK" --record "$dir/run.gif"
    ) </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
    CODE=$?
    [ "$CODE" = $((128 + 25)) ] || fail "a run past the file-size limit: exit code $CODE, not SIGXFSZ's"
    [ "$(cat "$dir/run.gif")" = earlier ] || fail "a run ended by SIGXFSZ changed the earlier file"
    expect_only "$dir" run.gif run.txt
    echo "  a full disk ($reason) and SIGXFSZ leave the earlier files and nothing else"
    ;;

output-killed)
    # A run ended by a signal while it records and traces: nothing left but the earlier files,
    # whole. The slowest pace makes the headless run last seconds, and the run is known to be
    # mid-recording once it holds a file in the folder open (unnamed, but there).
    echo earlier >"$WORK/run.gif"
    echo earlier >"$WORK/run.txt"
    for signal in TERM INT HUP QUIT KILL; do
        # A job in the background of a script starts with SIGINT and SIGQUIT ignored.
        env --default-signal=INT,QUIT "$CROWN" --headless --clock "$CLOCK" --pace 19 \
            --record "$WORK/run.gif" --trace "$WORK/run.txt" </dev/null >/dev/null \
            2>"$WORK/err.txt" &
        pid=$!
        for _ in $(seq 100); do
            writing=0
            for fd in "/proc/$pid/fd/"*; do
                case $(readlink "$fd") in
                "$WORK/err.txt") ;;
                "$WORK"/*) writing=1 ;;
                esac
            done
            [ "$writing" = 1 ] && break
            sleep 0.05
        done
        sleep 0.3
        kill -0 "$pid" 2>/dev/null || fail "SIG$signal: the run ended before it was signalled"
        kill -s "$signal" "$pid"
        wait "$pid"
        CODE=$?
        [ "$CODE" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: exit code $CODE"
        for file in run.gif run.txt; do
            [ "$(cat "$WORK/$file")" = earlier ] || fail "SIG$signal: $file changed"
        done
        expect_only "$WORK" run.gif run.txt err.txt
        echo "  SIG$signal mid-recording: the earlier files whole, nothing left"
    done
    ;;

output-concurrent)
    # Two runs record to one name at once: each its own file, both exit 0, and the name holds
    # the recording of the one that finished last, whole.
    "$CROWN" --headless --clock "$CLOCK" --pace 200 --record "$WORK/slow.gif" >/dev/null 2>&1 ||
        fail "the slow reference run failed"
    reference_outputs
    "$CROWN" --headless --clock "$CLOCK" --pace 200 --record "$WORK/run.gif" \
        </dev/null >/dev/null 2>"$WORK/slow-err.txt" &
    slow=$!
    sleep 0.1
    run --headless --clock "$CLOCK" --record "$WORK/run.gif"
    expect_code 0 "the quick run beside the slow one"
    [ ! -s "$WORK/err.txt" ] || fail "the quick run: $(cat "$WORK/err.txt")"
    expect_same "$WORK/run.gif" "$WORK/ref.gif" "the quick run, finished first"
    kill -0 "$slow" 2>/dev/null || fail "the slow run ended before the quick one"
    wait "$slow"
    CODE=$?
    expect_code 0 "the slow run beside the quick one"
    [ ! -s "$WORK/slow-err.txt" ] || fail "the slow run: $(cat "$WORK/slow-err.txt")"
    expect_same "$WORK/run.gif" "$WORK/slow.gif" "the slow run, finished last"
    expect_only "$WORK" run.gif slow.gif ref.gif ref.txt out.txt err.txt slow-err.txt
    echo "  two runs on one name: both whole in turn, the last to finish kept"
    ;;

*)
    echo "unknown scenario $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASS: $SCENARIO"
