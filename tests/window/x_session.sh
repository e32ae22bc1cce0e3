# Shared by the window tests (sourced, not run): a work folder, an Xvfb display, crown in a
# window on it, and screenshots of that window compared with a headless run's screens. Set CROWN
# before sourcing; the work folder is removed at exit unless a check failed.

CLOCK=12:00:00.00
CONVERT=/usr/bin/convert  # ImageMagick's, not another convert on PATH
COMPARE=/usr/bin/compare
DEADLINE=60  # seconds for any one thing to show up

WORK=$(mktemp -d "${TMPDIR:-/tmp}/crown-window.XXXXXX")
XVFB_PID=
CROWN_PID=
WIN=

cleanup() {
    [ -n "$CROWN_PID" ] && kill "$CROWN_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    if [ "${FAILED:-0}" = 1 ]; then
        echo "files kept in $WORK"
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- crown stdout"; cat "$WORK/out.txt" 2>/dev/null
    echo "--- crown stderr"; cat "$WORK/err.txt" 2>/dev/null
    FAILED=1
    exit 1
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not found"; exit 77; }
    done
}

start_xvfb() {
    # Xvfb writes its display number to fd 3 once it accepts connections; a fifo makes the
    # read wait for exactly that moment.
    mkfifo "$WORK/displayfd"
    # -r: no host key repeat, so a held key is one press and one release.
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -r 3>"$WORK/displayfd" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local number
    read -r -t "$DEADLINE" number <"$WORK/displayfd" || fail "Xvfb did not start"
    export DISPLAY=":$number"
    export SDL_VIDEODRIVER=x11
}

# Starts crown in a window with exactly the arguments given and waits until its window is
# visible and has the focus. The window is found by the process: its title changes as it runs.
launch_crown() {
    # Under AddressSanitizer: the display libraries (D-Bus, the GL driver unloaded at exit)
    # keep allocations of their own, so leaks are left to the headless tests.
    ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" \
        "$CROWN" "$@" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt" &
    CROWN_PID=$!
    WIN=$(timeout "$DEADLINE" xdotool search --sync --onlyvisible --pid "$CROWN_PID" | head -n 1)
    [ -n "$WIN" ] || fail "no visible window of crown"
    xdotool windowfocus --sync "$WIN" || fail "cannot focus the window"
}

# Starts crown as it ran before the window was paced by default (with the extra arguments; a
# --pace among them wins), on the frozen clock of the reference screens.
start_crown() { launch_crown --clock "$CLOCK" --pace max "$@"; }

# The window's title now.
title() { xprop -id "$WIN" -notype _NET_WM_NAME | sed 's/^_NET_WM_NAME = "\(.*\)"$/\1/'; }

# Waits up to LIMIT seconds (default DEADLINE) for crown to end; sets CODE and ELAPSED.
await_exit() {
    local limit=${1:-$DEADLINE} start=$SECONDS
    while kill -0 "$CROWN_PID" 2>/dev/null; do
        [ $((SECONDS - start)) -ge "$limit" ] && fail "crown still running after $limit s"
        sleep 0.05
    done
    wait "$CROWN_PID"
    CODE=$?
    ELAPSED=$((SECONDS - start))
    CROWN_PID=
}

# import waits for a mouse click when the window has gone: never let it wait long.
shoot() { timeout 10 import -silent -window "$WIN" "$WORK/shot.png" 2>/dev/null; }

# The 320 x 200 screen inside the window's picture rectangle (WxH+X+Y), one sample per pixel.
screen_of_shot() {
    "$CONVERT" "$WORK/shot.png" -crop "$1" +repage -sample '320x200!' "$WORK/screen.png"
}

# True when the window (picture rectangle RECT, default 960x720+0+0) shows exactly the screen
# of the headless reference run (in $WORK/frames) at wait N; DIFFERING counts the other pixels.
screen_is() {  # N [RECT]
    local reference
    reference=$(printf '%s/frames/wait-%02d.png' "$WORK" "$1")
    DIFFERING=
    shoot && screen_of_shot "${2:-960x720+0+0}" &&
        DIFFERING=$("$COMPARE" -metric AE "$WORK/screen.png" "$reference" null: 2>&1) &&
        [ "$DIFFERING" = 0 ]
}

# Waits until the window shows the screen of wait N; fails at once if crown has ended.
await_screen() {  # N [RECT]
    local until=$((SECONDS + DEADLINE))
    until screen_is "$@"; do
        kill -0 "$CROWN_PID" 2>/dev/null ||
            fail "crown ended before its window showed the screen of wait $1"
        if [ "$SECONDS" -ge "$until" ]; then
            cp "$WORK/screen.png" "$WORK/last-screen.png" 2>/dev/null
            fail "the window never showed the screen of wait $1 ($DIFFERING pixels differ)"
        fi
        sleep 0.1
    done
}

# The headless run whose screens the window must show.
make_reference() {
    "$CROWN" --headless --clock "$CLOCK" --frames "$WORK/frames" >/dev/null ||
        fail "the headless reference run failed"
}
