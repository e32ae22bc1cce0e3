#!/usr/bin/env bash
# The window run disturbed from outside, in a real X server (Xvfb): the window closed during a
# frame, resized, unmapped and mapped again during a frame, 10,000 key events during a frame,
# and a recording ended by SIGHUP or by the X server going away.
# A frame takes milliseconds, so "during a frame" is made certain by holding Enter when the
# frame begins: the frame has started and waits for the release (its pause). Each scenario also
# does the same while frames are being rendered back to back, where the moment is left to chance.
#   window_faults.sh close|resize|flood|record CROWN CLOSE_WINDOW_HELPER
# Exit code 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u

SCENARIO=${1:?scenario}
CROWN=${2:?crown binary}
CLOSER=${3:?close-window helper}
PROMPT=5  # seconds within which a closed window must have ended the program

# shellcheck source=../window/x_session.sh
source "$(dirname "$0")/../window/x_session.sh"
need Xvfb xdotool import "$CONVERT" "$COMPARE"

expect_quiet_exit() {  # WHAT
    [ "$CODE" = 0 ] || fail "$1: exit code $CODE, not 0"
    [ ! -s "$WORK/out.txt" ] || fail "$1: console: $(cat "$WORK/out.txt")"
    [ ! -s "$WORK/err.txt" ] || fail "$1: standard error: $(cat "$WORK/err.txt")"
    echo "  $1: exit code 0 within $PROMPT s, nothing printed"
}

# Holds Enter down at a wait: the wait ends and the next frame begins and pauses until Enter is
# released. The screen is not cleared before the pause ends.
hold_enter_into_frame() {
    xdotool keydown Return
    sleep 0.3
    kill -0 "$CROWN_PID" 2>/dev/null || fail "crown ended when Enter was held"
}

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$CROWN_PID/status"; }

make_reference
start_xvfb

case "$SCENARIO" in
close)
    start_crown
    await_screen 1
    hold_enter_into_frame
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit "$PROMPT"
    xdotool keyup Return
    expect_quiet_exit "closed in the pause of frame 1"

    # Fifteen Enters at once: frames 1 to 15 run back to back, and the close comes among them.
    for attempt in 1 2 3; do
        start_crown
        await_screen 1
        xdotool key --delay 0 $(printf 'Return %.0s' $(seq 15))
        "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
        await_exit "$PROMPT"
        expect_quiet_exit "closed while frames render, attempt $attempt"
    done
    ;;

resize)
    start_crown
    await_screen 1
    xdotool key Return
    await_screen 2
    hold_enter_into_frame
    xdotool windowsize --sync "$WIN" 400 300
    sleep 0.2
    xdotool windowunmap --sync "$WIN"  # minimised: no window manager here to iconify it
    sleep 0.2
    xdotool windowmap --sync "$WIN"
    xdotool windowfocus --sync "$WIN"  # unmapping took the focus away, and with it the keys
    xdotool windowsize --sync "$WIN" 1000 500
    sleep 0.2
    xdotool windowsize --sync "$WIN" 960 720
    xdotool keyup Return
    await_screen 3
    echo "  resized, unmapped and mapped in the pause of frame 2: its picture as in the headless run"

    # Resizes while frames 3 to 7 render back to back (no unmapping here: the typed keys would
    # go to no window).
    (
        for i in $(seq 20); do
            xdotool windowsize "$WIN" $((320 + 32 * i)) $((240 + 24 * i))
        done
    ) &
    resizer=$!
    xdotool key --delay 0 Return Return Return Return Return
    wait "$resizer"
    xdotool windowsize --sync "$WIN" 960 720
    await_screen 8
    echo "  resized while frames 3 to 7 rendered: wait 8 shows frame 7 as in the headless run"
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit "$PROMPT"
    expect_quiet_exit "closed at wait 8"
    ;;

flood)
    start_crown
    await_screen 1
    xdotool key Return
    await_screen 2
    hold_enter_into_frame
    before=$(rss_kib)
    # 5,000 letters typed, each a press and a release: 10,000 key events in the frame's pause.
    xdotool key --delay 0 $(printf 'a %.0s' $(seq 5000))
    sleep 0.5
    after=$(rss_kib)
    xdotool keyup Return
    await_screen 3
    echo "  10,000 key events in the pause of frame 2: resident memory $before KiB, then $after KiB"
    if ldd "$CROWN" | grep -q 'libasan\|libtsan'; then
        echo "  (sanitizer build: freed memory is held back, so resident memory is no measure)"
    else
        [ $((after - before)) -lt 2048 ] || fail "memory grew by $((after - before)) KiB"
    fi
    # The wait after frame 2 reads the 15 letters kept and still waits for Enter.
    sleep 1
    screen_is 3 || fail "the letters answered the wait"
    xdotool key Return
    await_screen 4
    echo "  the 15 letters kept only edited the line: one Enter then answered wait 3"

    # The same flood while frames render: five times Enter pressed at a wait, 499 letters at
    # once, and Enter released. The letters arrive while the frame that Enter starts renders (or
    # pauses, if it begins while Enter is down: the release, the last event, ends that pause):
    # they only fill the key buffer (the rest are dropped) and edit the next wait's line. Once
    # the wait has read them, the next Enter finds room in the buffer, so each Enter answers
    # exactly one wait however fast the build renders, and every frame's picture is the
    # headless run's.
    letters=$(printf 'a %.0s' $(seq 499))
    for wait in 5 6 7 8 9; do
        xdotool keydown Return key --delay 0 $letters keyup Return
        await_screen "$wait"
        sleep 0.5
    done
    sleep 1
    screen_is 9 || fail "the second flood went past wait 9: more waits answered than Enters typed"
    echo "  5,000 more events with 5 Enters among them: each answered one wait, up to wait 9"
    "$CLOSER" "$WIN" || fail "cannot send WM_DELETE_WINDOW"
    await_exit "$PROMPT"
    expect_quiet_exit "closed after the floods"
    ;;

record)
    # A recording in the window that never ends as it should: the earlier file whole, nothing
    # else left, whether the process is hung up on or loses its X server.
    mkdir "$WORK/recorded"
    echo earlier >"$WORK/recorded/run.gif"
    expect_earlier_recording() {
        [ "$(cat "$WORK/recorded/run.gif")" = earlier ] || fail "$1: the earlier recording changed"
        [ "$(ls -A "$WORK/recorded")" = run.gif ] ||
            fail "$1: left $(ls -A "$WORK/recorded" | tr '\n' ' ')"
        echo "  $1: the earlier recording whole, nothing left"
    }
    start_crown --record "$WORK/recorded/run.gif"
    await_screen 1
    xdotool key Return
    await_screen 2
    kill -HUP "$CROWN_PID"
    await_exit "$PROMPT"
    [ "$CODE" = $((128 + 1)) ] || fail "SIGHUP: exit code $CODE"
    expect_earlier_recording "SIGHUP at wait 2"

    start_crown --record "$WORK/recorded/run.gif"
    await_screen 1
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
    await_exit "$PROMPT"
    [ "$CODE" != 0 ] || fail "the X server gone: exit code 0"
    expect_earlier_recording "the X server gone at wait 1 (exit code $CODE)"
    ;;

*)
    echo "unknown scenario $SCENARIO" >&2
    exit 2
    ;;
esac
echo "PASS: $SCENARIO"
