#!/usr/bin/env bash
# The window run as a person sees it: crown in a real X server (Xvfb), keys typed with xdotool,
# the window photographed with ImageMagick and compared with the headless run's screens.
#   window_test.sh no-display CROWN
#   window_test.sh full|close|break CROWN CLOSE_WINDOW_HELPER
# Exit code 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u

SCENARIO=${1:?scenario}
CROWN=${2:?crown binary}
CLOSER=${3:-}

# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

pixel() { identify -format "%[pixel:p{$2,$3}]" "$1"; }

expect_pixel() {  # FILE X Y COLOUR WHAT
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is $got, not $4"
    echo "  pixel ($2, $3) = $got: $5"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A waiting program sleeps: user + system time over 3 seconds.
expect_idle() {
    local before after hz percent
    sleep 1  # past the presenter's quick looks after the last key
    before=$(cpu_ticks "$CROWN_PID")
    sleep 3
    after=$(cpu_ticks "$CROWN_PID")
    hz=$(getconf CLK_TCK)
    percent=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 3 }')
    echo "  idle CPU $1: $((after - before)) ticks of 1/$hz s in 3 s = $percent %"
    awk -v p="$percent" 'BEGIN { exit !(p < 20) }' || fail "busy $1: $percent % CPU"
}

enter() { xdotool key Return; }

case "$SCENARIO" in
no-display)
    # No X or Wayland server to reach: the screen cannot be opened.
    runtime=$WORK/runtime  # no Wayland socket in here
    mkdir -m 700 "$runtime"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
        "$CROWN" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
    CODE=$?
    [ "$CODE" = 1 ] || fail "exit code $CODE, not 1"
    [ "$(cat "$WORK/out.txt")" = "BGI Error: Graphics not initialized (use InitGraph)" ] ||
        fail "console: $(cat "$WORK/out.txt")"
    [ "$(wc -l <"$WORK/err.txt")" = 1 ] && grep -q -- '--headless' "$WORK/err.txt" ||
        fail "standard error: $(cat "$WORK/err.txt")"
    echo "no display: exit code 1, $(cat "$WORK/out.txt"); $(cat "$WORK/err.txt")"
    ;;

no-window)
    # A build without SDL: the window run says so, with exit code 1, whatever the display.
    "$CROWN" </dev/null >"$WORK/out.txt" 2>"$WORK/err.txt"
    CODE=$?
    [ "$CODE" = 1 ] || fail "exit code $CODE, not 1"
    [ ! -s "$WORK/out.txt" ] || fail "console: $(cat "$WORK/out.txt")"
    [ "$(cat "$WORK/err.txt")" = "crown: this build has no window; crown --headless runs without one" ] ||
        fail "standard error: $(cat "$WORK/err.txt")"
    echo "no window: exit code 1; $(cat "$WORK/err.txt")"
    ;;

size)
    # On an 800 x 600 screen 960 x 720 does not fit: the window starts at the largest whole
    # scale that does, and a --scale too large for it is reduced, saying so in one line.
    need Xvfb xdotool xwininfo xprop
    XVFB_SCREEN=800x600x24
    start_xvfb
    size_of() { xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
    for c in ":640x480:" "--scale 3:640x480:crown: --scale 3 does not fit the desktop (800 x 600 usable); using --scale 2" \
             "--scale 1:320x240:"; do
        IFS=: read -r arguments expected message <<<"$c"
        # shellcheck disable=SC2086
        start_crown $arguments
        [ "$(size_of)" = "$expected" ] || fail "crown $arguments: window $(size_of), not $expected"
        "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
        await_exit
        [ "$(cat "$WORK/err.txt")" = "$message" ] ||
            fail "crown $arguments: standard error '$(cat "$WORK/err.txt")', not '$message'"
        echo "crown $arguments on 800 x 600: a $expected window${message:+, and: $message}"
    done
    # The window carries the crown as its icon.
    start_crown
    xprop -id "$WIN" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no 64 x 64 icon"
    echo "the window's icon is the crown, 64 x 64"
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit
    ;;

full)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    start_crown
    shoot
    [ "$(identify -format '%wx%h' "$WORK/shot.png")" = 960x720 ] ||
        fail "window is $(identify -format '%wx%h' "$WORK/shot.png"), not 960x720"

    echo "wait 1: the single dot"
    await_screen 1
    cp "$WORK/shot.png" "$WORK/dot.png"
    # Screen pixel (160, 100) covers window columns 480-482 and rows 360-363.
    expect_pixel "$WORK/dot.png" 481 361 "srgb(0,255,0)" "the dot at the centre, colour 63"
    expect_pixel "$WORK/dot.png" 477 361 "srgb(0,0,0)" "left of the dot"
    expect_pixel "$WORK/dot.png" 481 357 "srgb(0,0,0)" "above the dot"
    expect_pixel "$WORK/dot.png" 10 10 "srgb(0,0,0)" "top left corner"

    enter
    echo "wait 2: frame 1 shaded"
    await_screen 2
    cp "$WORK/shot.png" "$WORK/frame1.png"
    expect_pixel "$WORK/frame1.png" 1 1 "srgb(0,255,0)" "the border"
    shaded=$(pixel "$WORK/frame1.png" 481 541)  # screen (160, 150), inside the crown
    case "$shaded" in
    "srgb(0,0,0)" | "srgb(0,255,0)") fail "screen (160, 150) is $shaded, not a shade" ;;
    "srgb(0,"*",0)") echo "  pixel (481, 541) = $shaded: shaded green inside the crown" ;;
    *) fail "screen (160, 150) is $shaded, not green" ;;
    esac
    # The counter "1/25" at (10, 10): the stroke of the "1" at screen (13, 12).
    expect_pixel "$WORK/frame1.png" 40 45 "srgb(0,255,0)" "the frame counter"

    expect_idle "at wait 2"

    # A wider window keeps the picture at 4:3 in the middle, with black bars. (Screenshots
    # hold only what is on the 1024 x 768 screen.)
    xdotool windowmove --sync "$WIN" 0 0
    xdotool windowsize --sync "$WIN" 1024 720
    echo "wait 2 in a 1024 x 720 window"
    await_screen 2 960x720+32+0
    expect_pixel "$WORK/shot.png" 16 360 "srgb(0,0,0)" "the left bar"
    expect_pixel "$WORK/shot.png" 1008 360 "srgb(0,0,0)" "the right bar"
    expect_pixel "$WORK/shot.png" 33 1 "srgb(0,255,0)" "the border, 32 pixels in"
    xdotool windowsize --sync "$WIN" 960 720

    # Enter held: it answers wait 2, then frame 2 does not begin until it is released.
    xdotool keydown Return
    sleep 1
    await_screen 2
    expect_idle "in the pause while Enter is held"
    xdotool keyup Return
    await_screen 3
    echo "wait 3: frame 2 began when Enter was released"

    for wait in $(seq 4 28); do
        enter
        await_screen "$wait"
    done
    echo "waits 4-28: every frame, then the statistics, as in the headless run"
    enter
    await_exit
    [ "$CODE" = 0 ] || fail "exit code $CODE, not 0"
    grep -q '^Rendering took [0-9.]* s (25 frames, waits for Enter excluded)$' "$WORK/out.txt" ||
        fail "no rendering time on the console"
    [ "$(wc -l <"$WORK/out.txt")" = 1 ] || fail "console: $(cat "$WORK/out.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
    echo "exit code 0; console: $(cat "$WORK/out.txt")"
    ;;

close)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    [ -x "$CLOSER" ] || { echo "SKIP: no close-window helper"; exit 77; }
    make_reference
    start_xvfb
    start_crown
    enter
    await_screen 2
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit
    [ "$CODE" = 0 ] || fail "exit code $CODE, not 0"
    [ ! -s "$WORK/out.txt" ] || fail "console: $(cat "$WORK/out.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
    echo "window closed at wait 2: exit code 0"
    ;;

break)
    need Xvfb xdotool import identify "$CONVERT" "$COMPARE"
    make_reference
    start_xvfb
    for keys in ctrl+c ctrl+Pause; do
        start_crown
        enter
        await_screen 2
        xdotool key "$keys"
        await_exit
        [ "$CODE" = 255 ] || fail "$keys: exit code $CODE, not 255"
        [ "$(cat "$WORK/out.txt")" = "^C" ] || fail "$keys: console: $(cat "$WORK/out.txt")"
        [ ! -s "$WORK/err.txt" ] || fail "standard error: $(cat "$WORK/err.txt")"
        echo "$keys at wait 2: ^C, exit code 255"
    done
    ;;

*)
    echo "unknown scenario $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASS: $SCENARIO"
